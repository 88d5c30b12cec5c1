#pragma once
// The game's local notifications: energy restored an hour after a refill, and the daily
// buyer's new items at noon (plus the current minutes) on the next day.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/services/native_controls.h"
#include "engine/services/notifications.h"

namespace vandrel {

class GameNotifications {
 public:
  using TextLookup = std::function<std::string(std::string_view key)>;
  GameNotifications(engine::LocalNotifications& service, engine::NativeControls& native,
                    const engine::Clock& clock, std::string platform, TextLookup text)
      : service_(service), native_(native), clock_(clock), platform_(std::move(platform)),
        text_(std::move(text)) {}

  // The energy notification, an hour from now.
  void genNotification();
  // The item-of-the-day notification, the given number of seconds from now.
  void genNotificationSale(int64_t seconds);
  // Clears the badge (where the platform keeps one) and cancels every pending notification.
  void clearNotifications();
  // At start: clear, then schedule the item of the day for noon tomorrow plus this minute.
  void rescheduleAtStart();

  // (36 - local hour) hours: 23:10 gives 13 hours, 00:05 gives 36.
  static int64_t secondsUntilItemOfTheDay(int localHour) { return (36 - localHour) * 3600LL; }

 private:
  bool desktopOrAndroid() const;
  void schedule(int64_t seconds, std::string_view textKey);

  engine::LocalNotifications& service_;
  engine::NativeControls& native_;
  const engine::Clock& clock_;
  std::string platform_;
  TextLookup text_;
};

}  // namespace vandrel
