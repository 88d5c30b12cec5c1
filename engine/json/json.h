#pragma once
// JSON helpers over nlohmann::json. This header pulls in nlohmann (slow to compile):
// include it only in .cpp files that parse or build JSON.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Arrays and objects nested deeper than this do not decode: no reply or stored text of the
// game needs more than a few levels.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses text; nothing (not an exception) when it is not JSON or is nested past kMaxJsonDepth.
std::optional<Json> parseJson(std::string_view text);
std::optional<OrderedJson> parseOrderedJson(std::string_view text);

// A number that may arrive as a JSON number or as numeric text ("15", "-5", "2.5").
std::optional<double> jsonNumber(const Json& value);
std::optional<double> jsonNumber(const OrderedJson& value);
// The field of an object read as above; nothing when the value is not an object, lacks the
// field or the field is not numeric.
std::optional<double> jsonNumberField(const Json& object, std::string_view field);

// A text field, or nothing when missing or not a string.
std::optional<std::string> jsonStringField(const Json& object, std::string_view field);

// A value as text the way the game shows it: strings unquoted, numbers by numberText,
// true/false, anything else as compact JSON.
std::string jsonText(const Json& value);

// Compact JSON in which every number is written by numberText (whole numbers without ".0").
std::string dumpJson(const Json& value);
std::string dumpJson(const OrderedJson& value);

}  // namespace engine
