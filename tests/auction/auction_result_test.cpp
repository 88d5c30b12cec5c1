#include "auction/auction_result.h"

#include <gtest/gtest.h>

#include "shell/scene_names.h"
#include "shell/ui/text_styles.h"
#include "tests/auction/auction_fixture.h"

namespace vandrel::auction_test {
namespace {

auction::ContainerObject boxWith(std::vector<ItemMeta> contents, int64_t price, int64_t durability) {
  ItemMeta box = object("11", price, durability);
  box.can_contain_items = 1;
  box.item_amount = 3;  // an object's own amount does not count
  box.attach = std::move(contents);
  return {box, {}};
}

ItemMeta content(int64_t price, int64_t amount, int64_t durability) {
  ItemMeta c;
  c.price = price;
  c.item_amount = amount;
  c.durability = durability;
  c.located_only_in_box = 1;
  return c;
}

TEST(ContainerPrice, ConditionFactorsBoxContentsAndRounding) {
  struct Case {
    const char* what;
    auction::ObjectArray objects;
    int64_t price;
  };
  ItemMeta worthless = object("12", 40, 9);
  worthless.has_value = 0;  // counts all the same
  worthless.item_amount = 5;
  const Case cases[] = {
      {"empty", {}, 0},
      {"normal 5 to 7 counts once", {{object("11", 100, 5), {}}, {object("12", 100, 7), {}}}, 200},
      {"good above 7", {{object("11", 100, 8), {}}}, 115},
      {"bad below 5", {{object("11", 100, 4), {}}}, 25},
      {"half rounds up: 10 × 0.25", {{object("11", 10, 1), {}}}, 3},
      {"below a half rounds down: 9 × 0.25", {{object("11", 9, 1), {}}}, 2},
      {"has_value and the own amount do not enter", {{worthless, {}}}, 46},
      {"box and its contents by their amounts",
       {boxWith({content(10, 4, 6), content(20, 1, 9)}, 50, 6)},
       50 + 40 + 23},
  };
  for (const Case& c : cases) EXPECT_EQ(auction::containerPrice(c.objects), c.price) << c.what;
}

// An item's price is accepted up to 9e18; the sum of a container of such items is held in the
// shown range instead of overflowing a 64-bit integer.
TEST(ContainerPrice, PricesFromOutsideAreHeldInTheShownRange) {
  constexpr int64_t kHighest = 9'000'000'000'000'000'000;
  constexpr int64_t kMax = auction::kMaxShownFigure;
  struct Case {
    const char* what;
    auction::ObjectArray objects;
    int64_t price;
  };
  auction::ObjectArray twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back({object("11", kHighest, 8), {}});
  const Case cases[] = {
      {"one good object", {{object("11", kHighest, 8), {}}}, kMax},
      {"twelve of them", twelve, kMax},
      {"a box's content by its amount", {boxWith({content(kHighest, kHighest, 9)}, 0, 6)}, kMax},
      {"negative prices", {{object("11", -kHighest, 8), {}}, {object("12", -kHighest, 8), {}}}, -kMax},
      {"just inside", {{object("11", kMax, 6), {}}}, kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(auction::containerPrice(c.objects), c.price) << c.what;
}

class AuctionResult : public AuctionTest {
 protected:
  bool runToTheEnd() {
    return advanceUntil([&] { return !book().running(); }, 60000);
  }
  // The player raises once, alone, and wins.
  void win(const std::string& aucType) {
    Lot lot;
    lot.objects = {object("24")};
    lot.aucType = aucType;
    enterGame(lot);
    tapRaise();
    ASSERT_TRUE(runToTheEnd());
  }
  // One bidder takes the lot with 10; the player never bids.
  void lose(int64_t objectPrice, int64_t durability = 6) {
    Lot lot;
    lot.objects = {object("24", objectPrice, durability)};
    lot.buyersAmount = 1;
    lot.itemsPrice = 1000;
    enterGame(lot);
    ASSERT_TRUE(runToTheEnd());
  }
  std::vector<std::string> unlocked() {
    std::vector<std::string> ids;
    for (const auto& u : run().gameServices().unlocks()) ids.push_back(u.identifier);
    return ids;
  }
};

TEST_F(AuctionResult, AchievementsByKind) {
  const BuildSettings& b = game().build();
  struct Case {
    const char* aucType;
    std::vector<std::string> ids;
  };
  const Case cases[] = {{"bronze", {b.achievementAuctionWin}},
                        {"silver", {b.achievementAuctionWin, b.achievementSilverWin}},
                        {"gold", {b.achievementAuctionWin, b.achievementGoldWin}}};
  size_t before = 0;
  for (const Case& c : cases) {
    win(c.aucType);
    const std::vector<std::string> all = unlocked();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.ids)
        << c.aucType;
    before = all.size();
    // The open-container button pays; the unpacking screen does not exist yet, so leave by
    // the scene manager, as the settlement will.
    eng().scenes().gotoScene(scenes::worldmap);
    advance(34);
  }
  EXPECT_EQ(stored("wins"), 3);
  EXPECT_EQ(stored("played_games"), 3);
  EXPECT_EQ(stored("games"), 3);
}

// A result's counters are one action: when the last of them cannot be written, the others do
// not stay either.
TEST_F(AuctionResult, AResultsCountersAreWrittenWholeOrNotAtAll) {
  for (const char* refused : {"wins", "lost_games"}) {
    SCOPED_TRACE(refused);
    for (const char* when : {"INSERT", "UPDATE"})
      ASSERT_TRUE(game().db_storage().exec(std::string("CREATE TEMP TRIGGER refuse_") + when + " BEFORE " + when +
                                           " ON settings WHEN NEW.var = '" + refused +
                                           "' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const long long played = stored("played_games");
    if (std::string(refused) == "wins") {
      win("bronze");
      EXPECT_TRUE(module().winFlag());
    } else {
      lose(100);
      EXPECT_FALSE(module().winFlag());
    }
    EXPECT_EQ(stored("played_games"), played);
    EXPECT_EQ(stored(refused), 0);
    ASSERT_TRUE(game().db_storage().exec("DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE"));
    eng().scenes().gotoScene(scenes::worldmap);
    advance(34);
  }
}

TEST_F(AuctionResult, AWinsOpenContainerButtonPaysTheBidAndHandsOverToTheUnpacking) {
  win("bronze");
  EXPECT_EQ(module().rows()->looks(), std::deque<std::string>{"button2"});
  tapName("openContainerButton");
  EXPECT_EQ(stored("balance"), 990);
  EXPECT_EQ(textOf("moneyValue"), "990");
  ASSERT_TRUE(module().unpacking());
  EXPECT_EQ(module().unpacking()->pricePaid(), 10);
  EXPECT_FALSE(run().findText("CONGRATULATIONS!"));
  EXPECT_FALSE(run().findImage("popup-med-579x516"));
  // Until every object has been opened the menu does nothing more than click.
  advance(450);
  const int clicks = plays("click");
  tapName("menuButton");
  advance(34);
  EXPECT_EQ(run().currentScene(), scenes::game);
  EXPECT_EQ(plays("click"), clicks + 1);
}

TEST_F(AuctionResult, ALossCountsAndShowsTheWinnerAndTheFigures) {
  lose(100);
  EXPECT_FALSE(module().winFlag());
  EXPECT_EQ(stored("played_games"), 1);
  EXPECT_EQ(stored("lost_games"), 1);
  EXPECT_EQ(stored("wins"), 0);
  EXPECT_TRUE(run().findText("WINNER"));
  EXPECT_TRUE(run().findText(book().top()->name));
  // The figures are the winner's, and their labels say so.
  EXPECT_TRUE(run().findText("WINNER SPENT"));
  EXPECT_TRUE(run().findText("WINNER EARNED"));
  EXPECT_FALSE(run().findText("YOU SPENT"));
  EXPECT_EQ(textOf("spentFigure"), "10");
  EXPECT_EQ(textOf("priceFigure"), "100");
  EXPECT_EQ(textOf("earnedFigure"), "90");
  EXPECT_EQ(module().rows()->looks(), std::deque<std::string>{"button2"});
  ASSERT_TRUE(run().tapText("CONTINUE"));
  advance(34);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
  EXPECT_EQ(stored("balance"), 1000);
}

TEST_F(AuctionResult, TheEarnedFigureIsPinkBelowZeroAndGreenOtherwise) {
  struct Case {
    int64_t objectPrice;
    const char* earned;
    engine::Color color;
  };
  for (const Case& c : {Case{5, "-5", kNegativePink}, Case{10, "0", kPositiveGreen}}) {
    lose(c.objectPrice);
    EXPECT_EQ(textOf("earnedFigure"), c.earned);
    const engine::Color got = named("earnedFigure")->fillColor();
    EXPECT_EQ(got.r, c.color.r);
    EXPECT_EQ(got.g, c.color.g);
    EXPECT_EQ(got.b, c.color.b);
    ASSERT_TRUE(run().tapText("CONTINUE"));
    advance(34);
  }
}

TEST_F(AuctionResult, TheLossPopupHoldsItsFiguresInTheShownRange) {
  struct Case {
    int64_t objectPrice;
    const char* price;
    const char* earned;
    engine::Color color;
  };
  const Case cases[] = {{9'000'000'000'000'000'000, "999999999", "999999989", kPositiveGreen},
                        {-9'000'000'000'000'000'000, "-999999999", "-999999999", kNegativePink}};
  for (const Case& c : cases) {
    lose(c.objectPrice, 8);  // 1.15 times the price: past the 64-bit range
    EXPECT_EQ(textOf("spentFigure"), "10");
    EXPECT_EQ(textOf("priceFigure"), c.price);
    EXPECT_EQ(textOf("earnedFigure"), c.earned);
    EXPECT_EQ(named("earnedFigure")->fillColor().g, c.color.g);
    ASSERT_TRUE(run().tapText("CONTINUE"));
    advance(34);
  }
}

TEST_F(AuctionResult, AtTheEndTheNewestRowTurnsGoldAndTheOneBeforeGreen) {
  Lot lot;
  lot.objects = {object("24")};
  lot.buyersAmount = 1;
  lot.itemsPrice = 1000;
  enterGame(lot);
  ASSERT_TRUE(advanceUntil([&] { return book().bids().size() == 1; }, 60000));
  tapRaise();  // the player's over the bidder's 10
  advance(120);
  EXPECT_EQ(module().rows()->looks(), (std::deque<std::string>{"button1", "button2"}));
  ASSERT_TRUE(advanceUntil([&] { return !book().running(); }, 60000));
  const std::deque<std::string> looks = module().rows()->looks();
  ASSERT_GE(looks.size(), 2u);
  EXPECT_EQ(looks.back(), "button2");
  EXPECT_EQ(looks[looks.size() - 2], "button3");
}

}  // namespace
}  // namespace vandrel::auction_test
