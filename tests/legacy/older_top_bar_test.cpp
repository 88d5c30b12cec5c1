/*
 * Runs the energy bar inside a started game and checks what it shows, stores and schedules. Each
 * test writes the settings first, then builds the bar, which reads them and at once forfeits the
 * energy if the clock has gone back too far. After that a tap either refills or leads to the shop,
 * while the ticker refreshes the texts.
 */
#include "legacy/older_top_bar.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "shell/game.h"
#include "tests/legacy/legacy_fixture.h"

namespace vandrel::legacy {
namespace {

class OlderTopBarTest : public LegacyFixture {
 protected:
  // A bar on a screen group of its own, `elapsed` seconds after the last refill.
  void buildBar(int64_t elapsed) {
    // A negative value puts the last refill in the future, as after the clock was set back.
    store("subversion", now() - elapsed);
    // The old group goes first, so that lookups by name find only the new bar's nodes.
    if (screen) screen->removeSelf();
    screen = eng().display().newGroup(nullptr);
    bar = std::make_unique<OlderTopBar>(game(), screen);
  }
  std::string countdown() { return textOf("energyTimer"); }
  size_t notifications() { return run().notifications().pending().size(); }

  engine::Group* screen = nullptr;
  std::unique_ptr<OlderTopBar> bar;
};

TEST_F(OlderTopBarTest, RefillGrowsWithTheLevelUpToTen) {
  struct Case {
    int level;
    int refill;
  };
  for (const Case& c : {Case{1, 5}, Case{4, 8}, Case{6, 10}, Case{9, 10}}) {
    store("level", c.level);
    store("energy", 20);
    buildBar(3700);
    // Only the growth counts, because notifications from earlier rounds of the loop may still be
    // pending.
    const size_t before = notifications();
    tapName("energyField");
    EXPECT_EQ(stored("energy"), 20 + c.refill) << "level " << c.level;
    EXPECT_EQ(stored("subversion"), now());
    EXPECT_EQ(notifications(), before + 1) << "the refill schedules the energy notification";
    EXPECT_EQ(olderRefillAmount(c.level), c.refill);
  }
  EXPECT_EQ(current(), "menu");
}

TEST_F(OlderTopBarTest, ShowsLevelEnergyAndNoCoinsOrReputation) {
  store("level", 7);
  store("energy", 42);
  buildBar(10);
  EXPECT_EQ(textOf("levelValue"), "LEVEL:7");
  EXPECT_EQ(textOf("energyValue"), "42");
  EXPECT_FALSE(named("moneyValue"));
  EXPECT_FALSE(named("repValue"));
}

TEST_F(OlderTopBarTest, EarlyTapEntersTheCarShopWithoutAdding) {
  store("energy", 30);
  // 3600 - 3535 leaves 65 seconds, shown as 1:05.
  buildBar(3535);
  EXPECT_EQ(countdown(), "1:05");
  bar->startTicker();
  // The id is kept from before the tap, which stops the ticker.
  const engine::TimerId ticker = bar->tickerTimer();
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 30);
  EXPECT_FALSE(eng().timers().active(ticker)) << "the bar's ticker stops as it leaves";
  advance(20);
  EXPECT_EQ(current(), "shop");
  EXPECT_EQ(clicks(), 1) << "the click is heard also when the refill is not due";
}

TEST_F(OlderTopBarTest, CountdownAtTheEdges) {
  struct Case {
    int64_t elapsed;
    const char* text;
  };
  // At 3600 seconds the countdown still reads 0:00 and at 3605 it is past. With -3600 exactly 7200
  // seconds remain, the most allowed without a reset.
  for (const Case& c : {Case{3600, "0:00"}, Case{3605, "GET"}, Case{0, "60:00"},
                        Case{-3600, "120:00"}}) {
    store("energy", 70);
    buildBar(c.elapsed);
    EXPECT_EQ(countdown(), c.text) << c.elapsed;
    EXPECT_EQ(stored("energy"), 70) << c.elapsed;
    EXPECT_EQ(stored("subversion"), now() - c.elapsed) << "nothing changes within the limit";
  }
}

TEST_F(OlderTopBarTest, TapAtExactlyOneHourRefills) {
  store("energy", 0);
  buildBar(3600);
  EXPECT_EQ(countdown(), "0:00");
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 5);
  EXPECT_EQ(current(), "menu");
}

TEST_F(OlderTopBarTest, ClockSetBackPastTwoHoursForfeitsTheEnergy) {
  store("energy", 300);
  buildBar(-3601);  // remaining 7201
  // Building the bar is enough for the reset; no tick has run yet.
  EXPECT_EQ(stored("energy"), 0);
  EXPECT_EQ(stored("subversion"), now());
  EXPECT_EQ(countdown(), "0:00");
  bar->tickerMenu();
  EXPECT_EQ(textOf("energyValue"), "0");
}

// The energy and its refill time are one write: when one of them cannot be stored, the other
// does not stay either, so a refill cannot be taken twice and a reset cannot be half done.
TEST_F(OlderTopBarTest, ARefillAndAResetAreWrittenWholeOrNotAtAll) {
  store("energy", 7);
  // The trigger refuses only the energy's update. The time's update would succeed on its own, so
  // an unchanged time shows that both are undone together.
  ASSERT_TRUE(game().db_storage().exec(
      "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.var = 'energy' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  buildBar(3700);
  const size_t before = notifications();
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 7);
  EXPECT_EQ(stored("subversion"), now() - 3700);
  EXPECT_EQ(notifications(), before) << "no refill, no notification";
  EXPECT_EQ(consoleLinesContaining("could not be stored"), 1);

  buildBar(-3601);  // remaining 7201: the clock went back
  EXPECT_EQ(stored("energy"), 7);
  EXPECT_EQ(stored("subversion"), now() + 3601);
  bar->tickerMenu();
  EXPECT_EQ(consoleLinesContaining("could not be stored"), 2) << "tried once, not on every tick";
}

TEST_F(OlderTopBarTest, TickerRefreshesEverySecondOutsideTheSharedList) {
  store("energy", 10);
  buildBar(3590);
  bar->startTicker();
  // Clears the game's shared timers; the bar's own ticker must go on without them.
  game().killTimers();
  store("energy", 15);  // as a refill elsewhere would
  // The extra frame makes sure that the one-second tick has fallen.
  advance(1000 + engine::kFrameMsCeil);
  EXPECT_EQ(textOf("energyValue"), "15");
  // 3591 seconds have passed, so 9 remain; ten seconds later the hour is over and the text turns
  // to GET.
  EXPECT_EQ(countdown(), "0:09");
  advance(10000);
  EXPECT_EQ(countdown(), "GET");
  bar->stopTicker();
  store("energy", 99);
  advance(2000);
  EXPECT_EQ(textOf("energyValue"), "15");
}

TEST_F(OlderTopBarTest, TapsWhileOneIsHandledAreIgnored) {
  store("energy", 0);
  buildBar(3700);
  // A second touch lands while the first is still being handled (from inside its click).
  const engine::Point field = centre("energyField");
  int nested = 0;
  run().audio().onPlay = [&](const engine::RecordingAudio::Play&) {
    // Only the first sound sends the second touch; otherwise a tap wrongly taken would play a
    // click and start the next without end.
    if (nested++ > 0) return;
    eng().input().touch(engine::TouchPhase::Began, field.x, field.y, 1);
    eng().input().touch(engine::TouchPhase::Ended, field.x, field.y, 1);
  };
  tapName("energyField");
  // 5 and not 10: the nested tap added nothing, and the single click shows that it was dropped
  // before its sound.
  EXPECT_EQ(stored("energy"), 5);
  EXPECT_EQ(clicks(), 1);
  // The callback refers to locals of this test, so it must be gone before they are.
  run().audio().onPlay = nullptr;

  // The first refill stored the current time; setting it back makes the next one due without
  // rebuilding the bar, as the tap reads the store anew.
  store("subversion", now() - 3700);
  tapName("energyField");  // handled and done: the next tap is taken
  EXPECT_EQ(stored("energy"), 10);
  EXPECT_EQ(clicks(), 2);
}

}  // namespace
}  // namespace vandrel::legacy
