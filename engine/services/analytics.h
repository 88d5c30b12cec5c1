#pragma once
// The analytics service: started with a key, then named events with parameters.
#include <map>
#include <string>
#include <vector>

#include "engine/services/stand_in_log.h"

namespace engine {

using AnalyticsParams = std::map<std::string, std::string>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void init(const std::string& key) = 0;
  virtual void logEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

// Records and logs the events; the key is kept for tests to compare but never printed.
class StandInAnalytics final : public Analytics {
 public:
  struct Event {
    std::string name;
    AnalyticsParams params;
  };
  void init(const std::string& key) override;
  void logEvent(const std::string& name, const AnalyticsParams& params = {}) override;

  bool started() const { return started_; }
  const std::string& key() const { return key_; }
  const std::vector<Event>& events() const { return events_; }
  std::vector<std::string> eventNames() const;
  void setLog(StandInLog log) { log_ = std::move(log); }

 private:
  StandInLog log_;
  bool started_ = false;
  std::string key_;
  std::vector<Event> events_;
};

}  // namespace engine
