#include "shell/services/notifications.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

class NotifierTest : public ::testing::Test {
 protected:
  NotifierTest() : notifications(clock, "") {}
  // Each pair holds the Russian text first and the English second; "en" selects the second.
  Translation texts() {
    TextTable table;
    table["notify_energy"] = {"Энергия", "Energy is back"};
    table["new_item_of_the_day"] = {"Новинка", "New item of the day"};
    l10n.emplace(table, "en");
    return l10n->init();
  }
  engine::VirtualClock clock;
  engine::StandInNotifications notifications;
  engine::RecordingNativeControls native;
  std::optional<L10n> l10n;
};

TEST_F(NotifierTest, ItemOfTheDayComesAtNoonNextDay) {
  // The delay is the rest of the day plus twelve hours: at 23 it is 1 + 12 = 13 hours, at 0 it is
  // 24 + 12 = 36. Only the hour counts, so at 23:10 the notification is due at 12:10.
  const std::pair<int, int64_t> cases[] = {
      {23, 13 * 3600}, {0, 36 * 3600}, {9, 27 * 3600}, {12, 24 * 3600}};
  for (const auto& [hour, delay] : cases)
    EXPECT_EQ(Notifier::itemOfTheDayDelay(hour), delay) << hour;

  const Translation t = texts();
  Notifier n(notifications, native, "Android", t);
  n.genNotification();
  engine::LocalTime at2310;
  at2310.hour = 23;
  at2310.minute = 10;
  n.scheduleAtStart(at2310);  // cancels the energy one first
  ASSERT_EQ(notifications.pending().size(), 1u);
  const auto p = notifications.pending()[0];
  EXPECT_EQ(p.fireAtEpochSeconds, clock.epochSeconds() + 13 * 3600);
  EXPECT_EQ(p.alert, "New item of the day");
  EXPECT_EQ(p.sound, "alarm.caf");
  EXPECT_EQ(p.custom.at("msg"), "Alarm");
}

TEST_F(NotifierTest, BadgeByPlatform) {
  const Translation t = texts();
  // On iOS the new badge is the current one plus one, 3 + 1 = 4, and clearing sets it to 0. The
  // other platforms get a fixed 2 and keep the current badge, which is why it still reads 3 after
  // the loop.
  native.setBadge(3);
  Notifier ios(notifications, native, "iPhone OS", t);
  ios.genNotification();
  EXPECT_EQ(notifications.pending().back().badge, 4);
  EXPECT_EQ(notifications.pending().back().alert, "Energy is back");
  EXPECT_EQ(notifications.pending().back().fireAtEpochSeconds, clock.epochSeconds() + 3600);
  for (const char* platform : {"Android", "Win", "Mac OS X"}) {
    Notifier fixed(notifications, native, platform, t);
    fixed.genNotification();
    EXPECT_EQ(notifications.pending().back().badge, 2) << platform;
    fixed.clearNotifications();
    EXPECT_EQ(native.badge(), 3) << platform;  // left alone
  }
  ios.clearNotifications();
  EXPECT_EQ(native.badge(), 0);
  EXPECT_TRUE(notifications.pending().empty());
}

}  // namespace
}  // namespace vandrel
