// The offline engine on the virtual clock, through the real input path.
#include <gtest/gtest.h>

#include "shell/scene_names.h"
#include "tests/auction/auction_fixture.h"

namespace vandrel::auction_test {
namespace {

// Virtual milliseconds: a bound for auctions that should end or reach a state, so a stuck one
// fails instead of looping.
constexpr int64_t kLong = 60000;

Lot alone() {
  Lot lot;
  lot.objects = {object("24")};
  return lot;  // no buyersAmount: nobody but the player bids
}

Lot richBidders(int64_t count) {
  Lot lot;
  lot.objects = {object("24")};
  lot.itemsPrice = 1000000;  // every limit at least 200000
  lot.buyersAmount = count;
  return lot;
}

// Adds short names for the book's state to the shared fixture. runToTheEnd() returns false if the
// auction still runs after kLong, so callers assert on it.
class OfflineAuction : public AuctionTest {
 protected:
  bool ended() { return !book().running(); }
  bool runToTheEnd() {
    return advanceUntil([&] { return ended(); }, kLong);
  }
  size_t bids() { return book().bids().size(); }
};

TEST_F(OfflineAuction, WithNoBiddersOneRaiseWins) {
  enterGame(alone());
  EXPECT_TRUE(module().computerBidders().empty());
  tapRaise();
  ASSERT_EQ(bids(), 1u);
  // The first bid is 10, and it carries the default name because the test stores none.
  EXPECT_EQ(book().top()->value, 10);
  EXPECT_EQ(book().top()->name, "Anonimous");
  ASSERT_TRUE(runToTheEnd());
  EXPECT_TRUE(module().winFlag());
  EXPECT_TRUE(run().findText("CONGRATULATIONS!"));
  EXPECT_EQ(stored("played_games"), 1);
  EXPECT_EQ(stored("wins"), 1);
  EXPECT_EQ(stored("lost_games"), 0);
  EXPECT_EQ(stored("games"), 1);
  EXPECT_EQ(plays("aplo"), 1);
}

TEST_F(OfflineAuction, ABidWithExactlyFiveSecondsLeftChangesNothing) {
  enterGame(alone());
  // The limit itself does not count as late: at exactly 5 a bid adds nothing, while at 4.5 it adds
  // 5, as the next test shows. The check after the refresh guards against a lift that comes with
  // the row instead of the bid.
  ASSERT_EQ(book().countdown(), 5);
  tapRaise();
  EXPECT_EQ(book().countdown(), 5);
  advance(120);  // the refresh that shows it
  EXPECT_EQ(book().rowsShown(), 1u);
  EXPECT_EQ(book().countdown(), 5);
}

TEST_F(OfflineAuction, ABidWithFourAndAHalfSecondsLeftLiftsTheCountdownToNineAndAHalf) {
  enterGame(alone());
  // Halves are exact in floating point, so == is reliable here. 4.5 + 5 gives 9.5, and the clock
  // text drops the half and pads to "09".
  ASSERT_TRUE(advanceUntil([&] { return book().countdown() == 4.5; }, 1000));
  tapRaise();
  EXPECT_EQ(book().countdown(), 9.5);
  advance(120);
  EXPECT_EQ(book().rowsShown(), 1u);
  EXPECT_EQ(book().countdown(), 9.5);
  advance(400);  // the next tick shows it
  EXPECT_EQ(textOf("bidsTimeText"), "09");
}

TEST_F(OfflineAuction, LimitsAllBelowTenCycleTheCountdownWithoutEnd) {
  Lot lot = alone();
  // 135 % of 7 is 9.45, so none of the eight bidders can pay the first 10.
  lot.itemsPrice = 7;  // limits up to 135 % of 7: all below the first bid
  lot.buyersAmount = 8;
  enterGame(lot);
  int resets = 0;
  double lowest = 5, last = book().countdown();
  for (int64_t t = 0; t < 20000; t += 17) {
    advance(17);
    const double now = book().countdown();
    // A countdown that rises between two steps has been reset. With nobody bidding it turns back
    // at 0.5 and does not reach 0, so the auction has no end and no winner.
    if (now > last) ++resets;
    lowest = std::min(lowest, now);
    last = now;
  }
  EXPECT_GE(resets, 3);
  EXPECT_EQ(lowest, 0.5);
  EXPECT_TRUE(book().running());
  EXPECT_EQ(bids(), 0u);
  EXPECT_EQ(textOf("raiseButtonValue"), "10");
}

TEST_F(OfflineAuction, ARaiseWhileHoldingTheTopBidOnlyClicks) {
  enterGame(alone());
  tapRaise();
  ASSERT_EQ(bids(), 1u);
  // The grey filter marks that the player holds the top bid. The second tap still clicks, hence
  // two sounds for one bid.
  const engine::Node* raise = named("raiseButton");
  ASSERT_TRUE(raise->fillEffect());
  EXPECT_EQ(raise->fillEffect()->name, "filter.grayscale");
  tapRaise();
  EXPECT_EQ(bids(), 1u);
  EXPECT_EQ(plays("click"), 2);
}

TEST_F(OfflineAuction, ThePanelDimsWhenTheCandidateExceedsTheBalanceAndTheRaiseStillWorks) {
  // The balance is chosen to lie between 20, which the player can still raise to, and the higher
  // candidate that dims the panel.
  store("balance", 25);
  Lot lot = alone();
  lot.buyersAmount = 1;  // one bidder: after its 10 nobody else may bid, but it jumps
  lot.itemsPrice = 1000;
  enterGame(lot);
  ASSERT_TRUE(advanceUntil([&] { return bids() == 1; }, kLong));
  EXPECT_NE(book().top()->name, "Anonimous");
  EXPECT_FALSE(module().panel()->dimmed());
  ASSERT_TRUE(advanceUntil([&] { return module().panel()->dimmed() || ended(); }, kLong));
  ASSERT_TRUE(module().panel()->dimmed());
  EXPECT_EQ(bids(), 1u);  // the jumped candidate found nobody
  tapRaise();  // 20 is within 25
  ASSERT_EQ(bids(), 2u);
  EXPECT_EQ(book().top()->value, 20);
  // The button shows the step, not the total. The next raise would be 20 + 10 = 30, above 25,
  // which is why the panel stays dim.
  EXPECT_EQ(textOf("raiseButtonValue"), "10");
  EXPECT_EQ(stored("balance"), 25);  // a bid is paid only when a won container is opened
  EXPECT_TRUE(module().panel()->dimmed());
}

TEST_F(OfflineAuction, ARaiseAboveTheBalanceOpensTheNoMoneyPopup) {
  // Less than the first bid of 10, so the tap opens the popup and no bid reaches the book.
  store("balance", 5);
  enterGame(alone());
  tapRaise();
  EXPECT_EQ(bids(), 0u);
  auto* popups = dynamic_cast<engine::Group*>(named("auctionPopups"));
  ASSERT_TRUE(popups);
  EXPECT_GT(popups->numChildren(), 0u);
  EXPECT_EQ(popups->x, 0);
}

TEST_F(OfflineAuction, ASixthBidRemovesTheOldestRowAndTheLooksFollowTheBidders) {
  // Large enough that the balance does not stand in the way of the player's raises against bidders
  // with high limits.
  store("balance", 100000000);
  enterGame(richBidders(3));
  tapRaise();  // bid 1, the player's
  ASSERT_TRUE(advanceUntil([&] { return bids() == 3; }, kLong));
  // A raise does nothing while the player is on top, so the third bid has to be someone else's for
  // the next tap to become bid 4.
  ASSERT_FALSE(module().playerName() == book().top()->name);
  tapRaise();  // bid 4, the player's
  ASSERT_TRUE(advanceUntil([&] { return book().rowsShown() == 6; }, kLong));
  ASSERT_EQ(bids(), 6u);
  ASSERT_TRUE(book().running());
  // Bids 2 to 6 stand: the player's older bid gold, other older bids plain, the newest green.
  EXPECT_EQ(module().rows()->looks(),
            (std::deque<std::string>{"button1", "button1", "button2", "button1", "button3"}));
  auto* list = dynamic_cast<engine::Group*>(named("bidList"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->numChildren(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    // Bid 1 has lost its row, so row 0 shows bids()[1] and row 4 shows bids()[5].
    const std::string value = std::to_string(book().bids()[i + 1].value);
    bool found = false;
    auto* row = dynamic_cast<engine::Group*>(list->child(i));
    for (size_t k = 0; row && k < row->numChildren(); ++k)
      if (auto* t = dynamic_cast<engine::Text*>(row->child(k)); t && t->text() == value) found = true;
    EXPECT_TRUE(found) << "row " << i << " shows " << value;
  }
}

TEST_F(OfflineAuction, AfterPassTheBiddersOutbidEachOtherEveryQuarterSecond) {
  enterGame(richBidders(2));
  tapPass();
  EXPECT_EQ(plays("click"), 1);
  EXPECT_EQ(book().countdownStep(), 1);
  // The first bid is awaited separately, so that the 1000 ms measured next hold a steady run: four
  // bids at one per 250 ms, with one spared for where the window starts.
  ASSERT_TRUE(advanceUntil([&] { return bids() == 1; }, 1000));
  const size_t first = bids();
  advance(1000);
  EXPECT_GE(bids() - first, 3u);  // one every 250 ms, no cool-down
  EXPECT_TRUE(book().running());
}

TEST_F(OfflineAuction, AfterPassTheCountdownRunsFourTimesAsFast) {
  enterGame(alone());
  tapRaise();
  tapPass();
  // 5 seconds of countdown at one second per 250 ms.
  EXPECT_TRUE(advanceUntil([&] { return ended(); }, 1700));
  EXPECT_TRUE(module().winFlag());
}

TEST_F(OfflineAuction, LeavingDuringTheAuctionCountsOnlyTheGame) {
  enterGame(richBidders(3));
  tapRaise();
  advance(3000);
  tapName("menuButton");
  advance(34);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
  // Entering is counted at once, the result only at the end, so leaving early adds a game but no
  // played, won or lost one. The raise costs nothing either.
  EXPECT_EQ(stored("games"), 1);
  EXPECT_EQ(stored("played_games"), 0);
  EXPECT_EQ(stored("wins"), 0);
  EXPECT_EQ(stored("lost_games"), 0);
  EXPECT_EQ(stored("balance"), 1000);
}

}  // namespace
}  // namespace vandrel::auction_test
