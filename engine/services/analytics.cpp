#include "engine/services/analytics.h"

#include "engine/core/console.h"

namespace engine {

void StandInAnalytics::init(const std::string& key) {
  started_ = true;
  key_ = key;
  consoleLine("Analytics: started");
}

void StandInAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
  std::string line = "Analytics: " + name;
  for (const auto& [k, v] : params) line += " " + k + "=" + v;
  consoleLine(line);
  events_.push_back({name, params});
}

std::vector<std::string> StandInAnalytics::eventNames() const {
  std::vector<std::string> names;
  for (const auto& e : events_) names.push_back(e.name);
  return names;
}

}  // namespace engine
