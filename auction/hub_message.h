#pragma once
// The hub message that travels on the relay as one frame: `action`, `value` (absent, a text,
// or the JSON text of a record), `owner` (the sender's id) and `timestamp` (milliseconds since
// the sender's app started; nothing reads it). The lobby and the room speak it.
//
// Anyone on a channel can publish anything, so the readers trust nothing: a field that is
// missing or of another type reads as nothing, and the callers ignore the message.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vandrel::auction {

// A message with this owner and timestamp, and the value when given.
nlohmann::json hubMessage(const std::string& action, const std::string& owner, double timestamp,
                          const std::optional<nlohmann::json>& value = std::nullopt);

// The message's `value` as a record: the JSON text of an object (or an object itself).
std::optional<nlohmann::json> valueRecord(const nlohmann::json& message);

}  // namespace vandrel::auction
