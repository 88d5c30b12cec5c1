#include <gtest/gtest.h>

#include "engine/engine.h"
#include "shell/notifications.h"
#include "shell/sounds.h"
#include "shell/timer_list.h"

using namespace vandrel;

namespace {

struct SoundsTest : ::testing::Test {
  engine::Engine eng;
  engine::RecordingAudio audio;
  Sounds sounds{audio, eng.timers()};
  SoundsTest() { sounds.load(); }
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (auto& p : audio.plays) out.push_back(p.path);
    return out;
  }
};

}  // namespace

TEST_F(SoundsTest, EachFunctionPlaysItsSoundAndTheMusicLoopsOnItsChannel) {
  sounds.soundButtons();
  sounds.soundCoins();
  sounds.soundRaised();
  sounds.soundAplo();
  sounds.soundMusic();
  EXPECT_EQ(played(), (std::vector<std::string>{"sounds/click.mp3", "sounds/coins.mp3", "sounds/raised.mp3",
                                                "sounds/aplo.mp3", "sounds/main.mp3"}));
  EXPECT_EQ(audio.plays.back().channel, engine::kMusicChannel);
  EXPECT_EQ(audio.plays.back().loops, -1);
  for (size_t i = 0; i + 1 < audio.plays.size(); ++i) EXPECT_NE(audio.plays[i].channel, engine::kMusicChannel);
}

TEST_F(SoundsTest, SwitchedOffNothingPlaysAndMusicStops) {
  sounds.soundMusic();
  ASSERT_TRUE(audio.isPlaying(engine::kMusicChannel));
  sounds.sound = 0;
  sounds.soundButtons();
  sounds.soundCoins();
  sounds.soundRaised();
  sounds.soundAplo();
  sounds.soundCounter();
  sounds.playStream("sounds/logo.mp3");
  sounds.soundMusic();
  EXPECT_EQ(audio.plays.size(), 1u);
  EXPECT_FALSE(audio.isPlaying(engine::kMusicChannel));
}

TEST_F(SoundsTest, CounterSoundsAreCutFourHundredMillisecondsAfterEachStart) {
  sounds.soundCounter();
  int first = audio.plays.back().channel;
  eng.advance(100);
  sounds.soundCounter();
  int second = audio.plays.back().channel;
  ASSERT_NE(first, second);
  eng.advance(299);
  EXPECT_TRUE(audio.isPlaying(first));
  eng.advance(17);  // the first frame at or after 400 ms
  EXPECT_FALSE(audio.isPlaying(first));
  EXPECT_TRUE(audio.isPlaying(second));
  eng.advance(100);
  EXPECT_FALSE(audio.isPlaying(second));
  EXPECT_EQ(audio.stops, (std::vector<int>{first, second}));
}

TEST(TimerListTest, KillTimersCancelsFromLastToFirstAndEmptiesTheList) {
  std::vector<engine::TimerId> cancelled;
  TimerList list([&](engine::TimerId id) { cancelled.push_back(id); });
  list.killTimers();
  EXPECT_TRUE(cancelled.empty());
  list.add(4);
  list.add(9);
  list.add(2);
  list.killTimers();
  EXPECT_EQ(cancelled, (std::vector<engine::TimerId>{2, 9, 4}));
  EXPECT_TRUE(list.empty());
}

TEST(TimerListTest, KilledTimersNeverFireAgainAndOnesCancelledBeforeAreHarmless) {
  engine::Engine eng;
  TimerList list(eng.timers());
  int ticks = 0;
  auto a = eng.timers().performWithDelay({}, 100, [&](const engine::TimerEvent&) { ++ticks; }, 0);
  auto b = eng.timers().performWithDelay({}, 100, [&](const engine::TimerEvent&) { ++ticks; }, 0);
  list.add(a);
  list.add(b);
  eng.advance(250);
  EXPECT_EQ(ticks, 4);
  eng.timers().cancel(a);  // its owner cancelled it already
  list.killTimers();
  eng.advance(1000);
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(eng.timers().active(b));
}

namespace {

struct NotificationsTest : ::testing::Test {
  engine::VirtualClock clock;
  engine::StandInNotifications service{clock, ""};
  engine::RecordingNativeControls native;
  GameNotifications make(const std::string& platform) {
    return GameNotifications(service, native, clock, platform,
                             [](std::string_view key) { return "text:" + std::string(key); });
  }
};

}  // namespace

TEST_F(NotificationsTest, ItemOfTheDayComesAtNoonTomorrowPlusTheMinutes) {
  struct Case {
    int hour, minute;
    int64_t hours;
  };
  for (Case c : {Case{23, 10, 13}, Case{0, 5, 36}, Case{9, 41, 27}, Case{12, 0, 24}}) {
    clock.setEpochMillis((1767225600LL + c.hour * 3600 + c.minute * 60) * 1000);  // 2026-01-01 UTC
    auto n = make("Android");
    n.rescheduleAtStart();
    auto pending = service.pending();
    ASSERT_EQ(pending.size(), 1u);
    int64_t delay = pending[0].fireAtEpochSeconds - clock.epochSeconds();
    EXPECT_EQ(delay, c.hours * 3600) << c.hour << ":" << c.minute;
    engine::LocalTime at = clock.localTimeAt(pending[0].fireAtEpochSeconds);
    EXPECT_EQ(at.hour, 12);
    EXPECT_EQ(at.minute, c.minute);
    EXPECT_EQ(pending[0].alert, "text:new_item_of_the_day");
  }
}

TEST_F(NotificationsTest, EnergyNotificationCarriesTheBadgeOfItsPlatform) {
  native.setBadge(3);
  for (const char* p : {"Android", "Win", "Mac OS X"}) {
    make(p).genNotification();
    EXPECT_EQ(service.pending().back().badge, 2) << p;
  }
  make("iOS").genNotification();
  auto n = service.pending().back();
  EXPECT_EQ(n.badge, 4);
  EXPECT_EQ(n.alert, "text:notify_energy");
  EXPECT_EQ(n.sound, "alarm.caf");
  EXPECT_EQ(n.custom.at("msg"), "Alarm");
  EXPECT_EQ(n.fireAtEpochSeconds, clock.epochSeconds() + 3600);
}

TEST_F(NotificationsTest, ClearingResetsTheBadgeOnlyWhereTheIconCountsAndCancelsAll) {
  native.setBadge(3);
  make("Android").genNotification();
  make("Android").clearNotifications();
  EXPECT_EQ(native.badge(), 3);
  EXPECT_TRUE(service.pending().empty());
  make("iOS").clearNotifications();
  EXPECT_EQ(native.badge(), 0);
}
