/*
 * Drives the sound service and the timer list on a simulated clock. Sounds go to a recording audio
 * device, which keeps each play and stop, so tests compare paths and channels instead of
 * listening. Time moves only through advance, which makes cut-offs and tick counts exact. The
 * timer tests check that a list cancels what it started and copes with timers that ended earlier.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "shell/services/sounds.h"
#include "shell/services/timer_list.h"

using namespace vandrel;

namespace {

struct SoundsTest : ::testing::Test {
  // Must come first: audio uses its clock and sounds uses its timers.
  engine::Engine eng;
  engine::RecordingAudio audio{eng.clock()};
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
  // A loop count of -1 repeats without end.
  EXPECT_EQ(audio.plays.back().loops, -1);
  // Leaves out the last play, which is the music; comparing i + 1 avoids wrapping an unsigned size
  // when nothing was played.
  for (size_t i = 0; i + 1 < audio.plays.size(); ++i) EXPECT_NE(audio.plays[i].channel, engine::kMusicChannel);
}

TEST_F(SoundsTest, SwitchedOffNothingPlaysAndMusicStops) {
  sounds.soundMusic();
  ASSERT_TRUE(audio.isPlaying(engine::kMusicChannel));
  // With the switch off, soundMusic stops the running music instead of starting it, so the one
  // recorded play is the start above.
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
  // The first sound began at 0 and the second at 100, so this reaches 399 ms, one short of the
  // first cut-off. The second is due at 500 ms.
  eng.advance(299);
  EXPECT_TRUE(audio.isPlaying(first));
  eng.advance(engine::kFrameMsCeil);  // the first frame at or after 400 ms
  EXPECT_FALSE(audio.isPlaying(first));
  EXPECT_TRUE(audio.isPlaying(second));
  eng.advance(100);
  EXPECT_FALSE(audio.isPlaying(second));
  EXPECT_EQ(audio.stops, (std::vector<int>{first, second}));
}

TEST_F(SoundsTest, SoundsThatEndedFreeTheirChannelsForLaterOnes) {
  sounds.soundMusic();
  // Starts three times as many clicks as there are channels; channels that were never freed would
  // run out and plays would be missing.
  for (int i = 0; i < 3 * engine::kChannelCount; ++i) {
    sounds.soundButtons();
    eng.advance(100);
  }
  EXPECT_EQ(audio.plays.size(), 1u + 3 * engine::kChannelCount);
  EXPECT_TRUE(audio.isPlaying(engine::kMusicChannel));
}

TEST(TimerListTest, KillTimersCancelsFromLastToFirstAndEmptiesTheList) {
  engine::Engine eng;
  std::vector<engine::TimerId> cancelled;
  // The callback records the ids it is handed, so the order of cancelling can be compared.
  TimerList list(eng.timers(), [&](engine::TimerId id) { cancelled.push_back(id); });
  list.killTimers();
  EXPECT_TRUE(cancelled.empty());
  std::vector<engine::TimerId> added;
  for (int i = 0; i < 3; ++i) added.push_back(list.add({}, 100, [](const engine::TimerEvent&) {}));
  list.killTimers();
  EXPECT_EQ(cancelled, (std::vector<engine::TimerId>{added[2], added[1], added[0]}));
  EXPECT_TRUE(list.empty());
}

TEST(TimerListTest, KilledTimersNeverFireAgainAndOnesCancelledBeforeAreHarmless) {
  engine::Engine eng;
  TimerList list(eng.timers());
  int ticks = 0;
  auto a = list.add({}, 100, [&](const engine::TimerEvent&) { ++ticks; });
  auto b = list.add({}, 100, [&](const engine::TimerEvent&) { ++ticks; });
  // Both timers tick at 100 and 200 ms, which makes four ticks.
  eng.advance(250);
  EXPECT_EQ(ticks, 4);
  // Cancelling directly leaves the id in the list, so killTimers meets a timer that is already
  // gone.
  eng.timers().cancel(a);  // its owner cancelled it already
  list.killTimers();
  eng.advance(1000);
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(eng.timers().active(b));
}

TEST(TimerListTest, ATimerWhoseOwnerHasGoneEndsBeforeKillTimers) {
  engine::Engine eng;
  TimerList list(eng.timers());
  int screenTicks = 0, otherTicks = 0;
  auto screen = std::make_unique<engine::Lifetime>();
  list.add(screen->owner(), 100, [&](const engine::TimerEvent&) { ++screenTicks; });
  list.add({}, 100, [&](const engine::TimerEvent&) { ++otherTicks; });
  eng.advance(250);
  // Ending the lifetime at 250 ms stops its timer after two ticks, while the timer without an
  // owner goes on to five by 500 ms.
  screen.reset();
  eng.advance(250);
  EXPECT_EQ(screenTicks, 2);
  EXPECT_EQ(otherTicks, 5);
  EXPECT_EQ(list.ids().size(), 2u) << "listed until killTimers";
  list.killTimers();
  EXPECT_TRUE(list.empty());
}
