/*
 * Opens the shop and the not-enough-money popups on an empty screen group and follows their
 * buttons to the shop, the free-coins game or back. Besides what is drawn, the tests count
 * analytics events and clicks, which add up over a whole test. The two kinds of popup differ when
 * opened twice: the shop stays single, while the others pile up.
 */
#include "shell/ui/market.h"

#include <gtest/gtest.h>

#include "tests/worldmap/world_fixture.h"

namespace vandrel {
namespace {

class MarketTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    screen = eng().display().newGroup(nullptr);
  }
  Market& market() { return game().market(); }
  engine::Group* screen = nullptr;
};

TEST_F(MarketTest, NoMoneyKinds) {
  struct Case {
    int kind;
    const char* title;
    bool freeCoins;
  };
  // The kind picks both the title and the extra button: 1 speaks of energy, 2 and 7 of coins, and
  // of these only 2 offers the free coins through sklad-sellall-btn.
  for (const Case& c : {Case{1, "NOT ENOUGH ENERGY", false}, Case{2, "NOT ENOUGH COINS", true},
                        Case{7, "NOT ENOUGH COINS", false}}) {
    market().noMoney(c.kind, screen);
    EXPECT_TRUE(findText(c.title)) << c.kind;
    ASSERT_TRUE(findImage("raise-btn")) << c.kind;
    EXPECT_LT(findImage("raise-btn")->contentBounds().xMax, eng().display().contentWidth() / 2)
        << c.kind;
    EXPECT_EQ(findImage("sklad-sellall-btn") != nullptr, c.freeCoins) << c.kind;
    // These popups stack, so the last one has to go first: its free-coins button, left over from
    // kind 2, would be found again in the round for kind 7.
    screen->removeChildren();
    advance(20);
  }
  EXPECT_EQ(events("showNoMoney"), 3);
}

TEST_F(MarketTest, NoMoneyButtons) {
  market().noMoney(2, screen);
  tapImage("close-btn");
  EXPECT_FALSE(findText("NOT ENOUGH COINS"));
  EXPECT_EQ(events("noMoneyWindowExit"), 1);

  market().noMoney(2, screen);
  tapImage("raise-btn");
  EXPECT_FALSE(findText("NOT ENOUGH COINS"));
  EXPECT_TRUE(findText("SHOP"));
  EXPECT_EQ(events("noMoneyShowShop"), 1);
  // One click for closing the first popup and one for going from the second to the shop.
  EXPECT_EQ(clicks(), 2);
}

TEST_F(MarketTest, FreeCoinsFromNoMoneyLeavesItBeneath) {
  market().noMoney(2, screen);
  tapImage("sklad-sellall-btn");
  EXPECT_EQ(events("noMoneyClickFreeCoins"), 1);
  EXPECT_TRUE(findImage("banknote@"));
  tapImage("close-btn");  // the game's
  EXPECT_FALSE(findImage("banknote@"));
  // Closing the game uncovers the popup it was started from, unlike a start from the shop, which
  // closes the shop.
  EXPECT_TRUE(findText("NOT ENOUGH COINS"));
}

TEST_F(MarketTest, AtMostOneShopPopupButNoMoneyPopupsStack) {
  market().show(screen);
  market().show(screen);
  EXPECT_EQ(countImages("popup-big-935x680"), 1);
  market().noMoney(1, screen);
  market().noMoney(1, screen);
  EXPECT_EQ(countImages("small-popup-664x263"), 2);
}

TEST_F(MarketTest, FreeCoinsFromTheShopClosesTheShop) {
  market().show(screen);
  tapImage("bankomet-btn-green");
  EXPECT_TRUE(findImage("banknote@"));
  EXPECT_FALSE(findText("SHOP"));
  // The shop and the game draw the same panel image, so a count of 2 would mean that the shop was
  // still open underneath.
  EXPECT_EQ(countImages("popup-big-935x680"), 1) << "only the game's own panel";
}

TEST_F(MarketTest, DimmedAreaSwallowsTouches) {
  int below = 0;
  // Placed near the left edge and drawn before the shop, this rectangle would get the tap if the
  // dimmed area let it through.
  engine::Rect* under = eng().display().newRect(screen, 30, 300, 60, 60);
  under->addTouchListener([&below](const engine::TouchEvent&) {
    ++below;
    return true;
  });
  market().show(screen);
  eng().input().tap(30, 300);
  EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace vandrel
