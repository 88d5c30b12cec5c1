/*
 * Fills in local notifications (text by key, sound, badge number) and passes them to the service.
 * A start cancels what is pending before queuing the next item-of-the-day notice, so repeated
 * starts do not pile up duplicates.
 */
#include "shell/notifications.h"

namespace vandrel {

bool GameNotifications::desktopOrAndroid() const {
  return platform_ == "Win" || platform_ == "Mac OS X" || platform_ == "Android";
}

void GameNotifications::schedule(int64_t seconds, std::string_view textKey) {
  engine::LocalNotification n;
  n.alert = text_(textKey);
  // Those platforms show no running count on the icon, so the number is fixed.
  n.badge = desktopOrAndroid() ? 2 : native_.badge() + 1;
  n.sound = "alarm.caf";
  n.custom["msg"] = "Alarm";
  service_.schedule(seconds, std::move(n));
}

void GameNotifications::genNotification() { schedule(3600, "notify_energy"); }

void GameNotifications::genNotificationSale(int64_t seconds) {
  schedule(seconds, "new_item_of_the_day");
}

void GameNotifications::clearNotifications() {
  if (!desktopOrAndroid()) native_.setBadge(0);
  service_.cancelAll();
}

// The order matters: clearing afterwards would cancel the new notification too. An energy
// notification still pending is also lost here.
void GameNotifications::rescheduleAtStart() {
  clearNotifications();
  genNotificationSale(secondsUntilItemOfTheDay(clock_.localTime().hour));
}

}  // namespace vandrel
