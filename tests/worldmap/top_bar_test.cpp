/*
 * Builds the top bar on a screen group of its own, sets the stored values and the time of the last
 * refill, and checks what its texts, ticks and taps do. The setting `subversion` holds that time
 * in seconds, and the rest follows from its distance to now(). The bar draws its first texts when
 * it is built and goes by the refill time only from its first tick, one second later, so a test
 * has to tick before it can expect a changed countdown. Taps judge the refill by themselves,
 * without waiting for a tick.
 */
#include "shell/ui/top_bar.h"

#include <gtest/gtest.h>

#include "shell/services/timer_list.h"
#include "tests/worldmap/world_fixture.h"

namespace vandrel {
namespace {

// The rows of the screens these tests stand in for.
const TopBarVariant kBoardBar{.menu = TopBarVariant::MenuButton{}, .showReputation = false};
// Taps here make no click sound of their own, on the menu, the energy or the coins; a refill still
// clicks.
const TopBarVariant kFriendsBar{.menu = TopBarVariant::MenuButton{.click = false},
                                .energyTapClick = false,
                                .coinsTapClick = false};

class TopBarTest : public WorldFixture {
 protected:
  // A bar built on a screen group of its own, `elapsed` seconds after the last refill.
  void buildBar(int64_t elapsed, TopBarVariant v = {}) {
    // A negative `elapsed` puts the last refill in the future, as after a clock set back.
    store("subversion", now() - elapsed);
    screen = eng().display().newGroup(nullptr);
    bar = std::make_unique<TopBar>(game(), screen, std::move(v));
  }
  std::string countdown() { return textOf("energyTimer"); }
  // Up to the frame that runs the bar's next tick, one second after it was built or last ran.
  void tick() { advance(1000 + engine::kFrameMsCeil); }

  engine::Group* screen = nullptr;
  std::unique_ptr<TopBar> bar;
};

TEST_F(TopBarTest, ShowsTheStoredValuesAndAFullHourUntilTheFirstTick) {
  store("energy", 100);
  store("balance", 1000);
  store("reputation", 12);
  // An hour and 100 s have passed, yet the new bar shows 59:59 and no energyGet. The first tick is
  // what swaps the two.
  buildBar(3700);  // due already
  EXPECT_EQ(textOf("energyValue"), "100");
  EXPECT_EQ(textOf("moneyValue"), "1000");
  EXPECT_EQ(textOf("repValue"), "12");
  EXPECT_EQ(countdown(), "59:59");
  EXPECT_FALSE(visible("energyGet"));
  tick();
  EXPECT_TRUE(visible("energyGet"));
  EXPECT_FALSE(visible("energyTimer"));
}

TEST_F(TopBarTest, CountdownTextsOnTheTick) {
  struct Case {
    int64_t elapsedAtTick;
    const char* text;
    bool ready;
  };
  for (const Case& c : {Case{1, "59:59", false}, Case{3535, "1:05", false},
                        Case{3600, "0:00", false}, Case{3601, "0:00", true},
                        Case{-7200, "180:00", false}}) {
    // The tick comes one second after building, hence the - 1: for 3535 the bar is built at 3534,
    // and the tick finds 3600 - 3535 = 65 s left, shown as 1:05.
    buildBar(c.elapsedAtTick - 1);
    tick();
    EXPECT_EQ(countdown(), c.text) << c.elapsedAtTick;
    EXPECT_EQ(visible("energyGet"), c.ready) << c.elapsedAtTick;
    EXPECT_EQ(visible("energyTimer"), !c.ready) << c.elapsedAtTick;
    // Without this the old bar's texts would still be there to be found by name in the next round.
    // The tick's id stays listed after its screen has gone, so the list is emptied too.
    screen->removeSelf();
    game().killTimers();
    advance(20);
  }
}

TEST_F(TopBarTest, TapAtExactlyOneHourRefills) {
  store("energy", 7);
  const size_t notes = notificationsScheduled();
  // 3599 s plus the tick's one second make exactly 3600: the bar still shows 0:00 without
  // energyGet, but a tap already refills. It adds 50 to the 7, moves the refill time to now and
  // schedules one notification.
  buildBar(3599);
  tick();
  EXPECT_EQ(countdown(), "0:00");
  EXPECT_FALSE(visible("energyGet"));
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 57);
  EXPECT_EQ(stored("subversion"), now());
  EXPECT_EQ(notificationsScheduled(), notes + 1);
  tick();
  EXPECT_EQ(textOf("energyValue"), "57");
  EXPECT_EQ(countdown(), "59:59");
}

// The refill writes the energy and its time as one: when the second write fails, the first
// does not stay either, so the refill cannot be taken twice.
TEST_F(TopBarTest, ARefillIsWrittenWholeOrNotAtAll) {
  store("energy", 7);
  buildBar(3700);
  // The trigger makes the write of the refill time fail while the energy's write goes through. It
  // is created after buildBar has stored its own refill time, so that only the refill meets it.
  ASSERT_TRUE(game().db_storage().exec(
      "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.var = 'subversion' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 7);
  EXPECT_EQ(stored("subversion"), now() - 3700);
}

TEST_F(TopBarTest, ClockSetBackTooFarForfeitsTheEnergy) {
  store("energy", 300);
  // The tick's second brings -7202 to -7201, and 3600 + 7201 = 10801 is one more than the 10800
  // allowed. That tick takes all the energy, starts the hour anew from now and shows 0:00; the
  // next one counts down from 59:59.
  buildBar(-7202);  // 10801 s remaining at the first tick
  tick();
  EXPECT_EQ(stored("energy"), 0);
  EXPECT_EQ(stored("subversion"), now());
  EXPECT_EQ(countdown(), "0:00");
  EXPECT_EQ(textOf("energyValue"), "0");
  tick();
  EXPECT_EQ(countdown(), "59:59");
}

TEST_F(TopBarTest, RefillsAreAtLeastAnHourApart) {
  store("energy", 0);
  buildBar(5000);
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 50);
  // One second short of the hour after the refill. The early tap opens the shop over the bar, so
  // it is closed before the last second passes and the tap is tried again.
  advance(3599 * 1000);
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 50);
  EXPECT_TRUE(findText("SHOP")) << "an early tap opens the shop";
  closeTopPopup();
  advance(1000);
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 100);
}

TEST_F(TopBarTest, SecondTapWithinTheBusyMarkDoesNothing) {
  store("energy", 0);
  buildBar(4000);
  tapName("energyField");
  // With the refill due again, nothing but the busy mark can stop the second tap. That no shop
  // opens shows that the tap was dropped, not taken for an early one.
  store("subversion", now() - 4000);  // due again at once
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 50);
  EXPECT_FALSE(findText("SHOP"));
  advance(100 + engine::kFrameMsCeil);  // past the busy mark, on a frame
  tapName("energyField");
  EXPECT_EQ(stored("energy"), 100);
}

TEST_F(TopBarTest, NegativeReputationIsPinkWithItsOwnIcon) {
  store("reputation", -1);
  buildBar(10);
  EXPECT_TRUE(findImage("karma-negative"));
  EXPECT_FALSE(findImage("karma-positive"));
  const engine::Color& c = named("repValue")->fillColor();
  EXPECT_GT(c.r, 0.9);
  EXPECT_LT(c.g, 0.6);
  // Three seconds bring several ticks, which renew energy and coins but leave the reputation's
  // text alone.
  store("reputation", 40);
  advance(3000);
  EXPECT_EQ(textOf("repValue"), "-1") << "the bar keeps the reputation it was built with";
}

TEST_F(TopBarTest, CoinsFieldOpensTheShop) {
  buildBar(10);
  tapName("coinsField");
  EXPECT_TRUE(findText("SHOP"));
  EXPECT_EQ(clicks(), 1);
}

TEST_F(TopBarTest, TickEndsWithItsScreen) {
  store("energy", 80);
  // 3600 + 7300 = 10900 s would be left, over the 10800 limit, so a single tick would set the
  // energy to 0. The 80 still stored at the end proves that none ran.
  buildBar(-7300);  // the first tick would forfeit the energy
  // Taken now because the bar is destroyed before the timer is asked about.
  const engine::TimerId tick = bar->tickTimer();
  screen->removeSelf();
  bar.reset();
  advance(5000);  // sanitizer builds catch any use of the removed texts
  EXPECT_EQ(stored("energy"), 80) << "the tick went with its screen";
  EXPECT_FALSE(eng().timers().active(tick));
  EXPECT_EQ(game().timers().ids().size(), 1u) << "listed until killTimers";
}

TEST_F(TopBarTest, KillTimersEndsTheTick) {
  buildBar(10);
  game().killTimers();
  // A tick would now find the refill long due, show energyGet and read the new energy. The
  // countdown keeps its first text because the timer is gone.
  store("subversion", now() - 20000);
  store("energy", 9);
  advance(3000);
  EXPECT_EQ(stored("energy"), 9);
  EXPECT_EQ(countdown(), "59:59");
}

TEST_F(TopBarTest, BoardVariantHidesReputationAndItsMenuGoesToTheMap) {
  buildBar(10, kBoardBar);
  EXPECT_FALSE(visible("repValue"));
  ASSERT_TRUE(named("menuButton"));
  const engine::TimerId tick = bar->tickTimer();
  tapName("menuButton");
  EXPECT_EQ(clicks(), 1);
  // The tap only asks for the change of scene; it happens on a later frame, and the tick lives
  // until then.
  EXPECT_TRUE(eng().timers().active(tick)) << "until the change happens";
  advance(20);
  EXPECT_EQ(eng().scenes().currentName(), "worldmap");
  EXPECT_FALSE(eng().timers().active(tick)) << "the map emptied the list on entry";
}

TEST_F(TopBarTest, BarInAScrollingGroupOpensTheShopInTheScreensRoot) {
  store("subversion", now() - 10);
  screen = eng().display().newGroup(nullptr);
  engine::Group* rows = eng().display().newGroup(screen);
  bar = std::make_unique<TopBar>(game(), screen, kBoardBar, rows);
  EXPECT_EQ(bar->group()->parent(), rows);
  tapName("coinsField");
  engine::Node* shop = findText("SHOP");
  ASSERT_TRUE(shop);
  // The bar sits in `rows`, but the popup hangs from `screen`, so that it does not scroll along:
  // the title's parent is the popup, and the popup's parent is the screen.
  EXPECT_EQ(shop->parent()->parent(), screen);
}

TEST_F(TopBarTest, FriendsVariantClicksOnlyOnARefill) {
  buildBar(100, kFriendsBar);
  tapName("energyField");  // not due: shop, silent
  EXPECT_EQ(clicks(), 0);
  closeTopPopup();
  // Counted after the popup was closed, so that a click from its close button is not taken for the
  // refill's.
  const int before = clicks();
  store("subversion", now() - 4000);
  tapName("energyField");
  EXPECT_EQ(clicks(), before + 1);
}

}  // namespace
}  // namespace vandrel
