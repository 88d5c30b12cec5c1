#pragma once
// Local notifications. The desktop has no notification centre, so the stand-in keeps the
// pending ones in a file of the documents folder (they survive a restart), says on the
// console what was scheduled, and drops each one once its time has come.
#include <cstdint>
#include <map>
#include <string>

#include <vector>

#include "engine/core/clock.h"
#include "engine/services/stand_in_log.h"

namespace engine {

struct LocalNotification {
  int64_t fireAtEpochSeconds = 0;
  std::string alert;
  int badge = 0;
  std::string sound;
  std::map<std::string, std::string> custom;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void schedule(int64_t delaySeconds, LocalNotification notification) = 0;
  virtual void cancelAll() = 0;
  virtual std::vector<LocalNotification> pending() const = 0;
  // Called once a frame: notifications whose time has come are shown (a console line here).
  virtual void poll() = 0;
};

class StandInNotifications final : public LocalNotifications {
 public:
  // storePath empty: kept in memory only (tests). A damaged store reads as empty.
  StandInNotifications(const Clock& clock, std::string storePath);
  void schedule(int64_t delaySeconds, LocalNotification notification) override;
  void cancelAll() override;
  std::vector<LocalNotification> pending() const override { return pending_; }
  void poll() override;

  int cancelCount() const { return cancels_; }
  // Everything shown so far, oldest first.
  const std::vector<LocalNotification>& delivered() const { return delivered_; }
  void setLog(StandInLog log) { log_ = std::move(log); }

 private:
  StandInLog log_;
  void load();
  void save() const;

  const Clock& clock_;
  std::string path_;
  std::vector<LocalNotification> pending_;
  std::vector<LocalNotification> delivered_;
  int cancels_ = 0;
};

}  // namespace engine
