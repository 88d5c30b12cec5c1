/*
 * Keeps each event in memory and writes it to the log as one line; init is not required first.
 */
#include "engine/services/analytics.h"


namespace engine {

void StandInAnalytics::init(const std::string& key) {
  started_ = true;
  key_ = key;
  log_.line("Analytics: started");
}

void StandInAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
  std::string line = "Analytics: " + name;
  // The map is ordered by key, so parameters print alphabetically: "Analytics: buy item=3
  // level=2".
  for (const auto& [k, v] : params) line += " " + k + "=" + v;
  log_.line(line);
  events_.push_back({name, params});
}

std::vector<std::string> StandInAnalytics::eventNames() const {
  std::vector<std::string> names;
  for (const auto& e : events_) names.push_back(e.name);
  return names;
}

}  // namespace engine
