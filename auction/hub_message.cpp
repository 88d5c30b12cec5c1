/*
 * Builds the object one client publishes and unpacks the record nested in a received one, which
 * may be an object or its JSON text.
 */
#include "auction/hub_message.h"

#include "engine/json/json.h"

namespace vandrel::auction {

nlohmann::json hubMessage(const std::string& action, const std::string& owner, double timestamp,
                          const std::optional<nlohmann::json>& value) {
  nlohmann::json m = {{"action", action}, {"owner", owner}, {"timestamp", timestamp}};
  if (value) m["value"] = *value;
  return m;
}

std::optional<nlohmann::json> valueRecord(const nlohmann::json& message) {
  if (!message.is_object()) return std::nullopt;
  auto it = message.find("value");
  if (it == message.end()) return std::nullopt;
  // A text that parses to a number or an array yields nothing too, so callers can look up fields
  // right away.
  if (!it->is_string()) return it->is_object() ? std::optional<nlohmann::json>(*it) : std::nullopt;
  auto v = engine::parseJson(it->get_ref<const std::string&>());
  if (!v || !v->is_object()) return std::nullopt;
  return v;
}

}  // namespace vandrel::auction
