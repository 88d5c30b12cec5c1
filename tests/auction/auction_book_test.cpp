#include "auction/auction_book.h"

#include <gtest/gtest.h>

namespace vandrel::auction {
namespace {

// Ticks the book down to `seconds` left (whole half-second steps from 5).
AuctionBook bookAt(double seconds) {
  AuctionBook book;
  while (book.countdown() > seconds) book.tickDown();
  return book;
}

TEST(AuctionBook, TwoBidsShownByOneRefreshLiftTheCountdownOnce) {
  AuctionBook book = bookAt(3);
  book.append({10, 0, "Ann"}, false);
  book.append({20, 0, "Bob"}, false);
  EXPECT_EQ(book.countdown(), 3);  // a computer bid waits for its refresh
  const AuctionBook::Refresh r = book.refresh();
  ASSERT_EQ(r.shown.size(), 2u);
  EXPECT_EQ(r.shown[0].name, "Ann");
  EXPECT_EQ(book.countdown(), 8);
  EXPECT_FALSE(r.ends);
  book.markShown();
  EXPECT_TRUE(book.refresh().shown.empty());
  EXPECT_EQ(book.countdown(), 8);
}

TEST(AuctionBook, AnImmediateLiftIsNotRepeatedByTheRefresh) {
  AuctionBook book = bookAt(4.5);
  book.append({10, 0, "Me"}, true);
  EXPECT_EQ(book.countdown(), 9.5);
  EXPECT_EQ(book.lastBidder(), "Me");
  book.refresh();
  EXPECT_EQ(book.countdown(), 9.5);
}

TEST(AuctionBook, WithoutBidsTheCountdownGoesBackToFiveAndNeverEnds) {
  AuctionBook book = bookAt(0.5);
  const AuctionBook::Refresh r = book.refresh();
  EXPECT_FALSE(r.ends);
  EXPECT_TRUE(book.running());
  EXPECT_EQ(book.countdown(), 5);
}

TEST(AuctionBook, EndsOnceBelowOneSecondWithABid) {
  AuctionBook book;
  book.append({10, 0, "Ann"}, false);
  book.refresh();
  book.markShown();
  while (book.countdown() >= 1) book.tickDown();
  EXPECT_TRUE(book.refresh().ends);
  EXPECT_FALSE(book.running());
  // Bids that come after the end (a room's) join the list but are not shown, nor end again.
  book.append({20, 0, "Bob"}, false);
  const AuctionBook::Refresh after = book.refresh();
  EXPECT_FALSE(after.ends);
  EXPECT_TRUE(after.shown.empty());
  EXPECT_EQ(book.bids().size(), 2u);
}

}  // namespace
}  // namespace vandrel::auction
