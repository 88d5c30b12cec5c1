#pragma once
// The game's local notifications: energy back an hour after a refill, and the item of the
// day, due the next day at 12 o'clock plus the minutes of the start.
#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "engine/services/native_controls.h"
#include "engine/services/notifications.h"
#include "shell/services/l10n.h"

namespace vandrel {

class Notifier {
 public:
  // Everything given must outlive this object.
  Notifier(engine::LocalNotifications& notifications, engine::NativeControls& native,
           std::string platform, const Translation& translation);

  // The energy notification, 3600 s from now.
  void genNotification();
  // The item-of-the-day notification, the given seconds from now.
  void genNotificationSale(int64_t seconds);
  // Clears the badge (where the platform has one) and cancels every scheduled notification.
  void clearNotifications();
  // What every start does: clear, then schedule the item of the day by the local hour.
  void scheduleAtStart(const engine::LocalTime& now);

  // Seconds from a start in local hour H to 12 o'clock the next day, plus the minutes.
  static int64_t itemOfTheDayDelay(int localHour) { return (36 - localHour) * 3600; }

 private:
  void schedule(int64_t seconds, const char* alertKey);
  bool fixedBadge() const;

  engine::LocalNotifications& notifications_;
  engine::NativeControls& native_;
  std::string platform_;
  const Translation& translation_;
};

}  // namespace vandrel
