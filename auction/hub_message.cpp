#include "auction/hub_message.h"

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
  nlohmann::json v = *it;
  if (v.is_string()) {
    v = nlohmann::json::parse(v.get<std::string>(), nullptr, false);
    if (v.is_discarded()) return std::nullopt;
  }
  if (!v.is_object()) return std::nullopt;
  return v;
}

}  // namespace vandrel::auction
