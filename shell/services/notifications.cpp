/*
 * Schedules the game's local notifications with translated texts, the energy and item-of-the-day
 * ones sharing schedule(). scheduleAtStart cancels everything pending, so an energy notification
 * set before it is lost.
 */
#include "shell/services/notifications.h"

namespace vandrel {

Notifier::Notifier(engine::LocalNotifications& notifications, engine::NativeControls& native,
                   std::string platform, const Translation& translation)
    : notifications_(notifications),
      native_(native),
      platform_(std::move(platform)),
      translation_(translation) {}

// The desktop platforms and Android show no running badge count.
bool Notifier::fixedBadge() const {
  return platform_ == "Win" || platform_ == "Mac OS X" || platform_ == "Android";
}

void Notifier::schedule(int64_t seconds, const char* alertKey) {
  engine::LocalNotification n;
  n.alert = translation_[alertKey];
  // Without a running count the badge is a constant 2; elsewhere it is one above the current
  // badge.
  n.badge = fixedBadge() ? 2 : native_.badge() + 1;
  n.sound = "alarm.caf";
  n.custom = {{"msg", "Alarm"}};
  notifications_.schedule(seconds, std::move(n));
}

void Notifier::genNotification() {
  schedule(3600, "notify_energy");
}

void Notifier::genNotificationSale(int64_t seconds) {
  schedule(seconds, "new_item_of_the_day");
}

void Notifier::clearNotifications() {
  if (!fixedBadge()) native_.setBadge(0);
  notifications_.cancelAll();
}

void Notifier::scheduleAtStart(const engine::LocalTime& now) {
  // Clearing must come first, or it would cancel the notification scheduled next.
  clearNotifications();
  // A start at 09:20 waits (36 - 9) x 3600 = 97200 s, until 12:20 the next day.
  genNotificationSale(itemOfTheDayDelay(now.hour));
}

}  // namespace vandrel
