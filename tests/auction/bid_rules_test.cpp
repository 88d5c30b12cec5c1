/*
 * Checks the bidding rules as plain functions, with no scene or game running: what the next bid
 * costs, when a computer bidder may act and what it offers, and how the clock is drawn. The rules
 * take the list of bids, or its top value, and the time or countdown as arguments, so a test
 * states the whole situation in one call. Most tests walk a table of cases and print the failing
 * input with the result.
 */
#include "auction/bid_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace vandrel::auction {
namespace {

std::vector<Bid> topAt(int64_t value, int64_t time = 0) { return {Bid{value, time, "Ann"}}; }

TEST(BidStep, EveryBoundOfTheTable) {
  // Values on both sides of a bound show that it belongs to the higher step: 149 still raises by
  // 10, 150 already by 30.
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 10},        {149, 10},      {150, 30},       {299, 30},     {300, 100},
      {999, 100},     {1000, 300},    {2999, 300},     {3000, 500},   {4999, 500},
      {5000, 1000},   {29999, 1000},  {30000, 3000},   {99999, 3000}, {100000, 10000},
      {5000000, 10000}};
  for (const auto& [top, step] : cases) EXPECT_EQ(bidStep(top), step) << top;
}

TEST(BidStep, PlainRaisesFromAnEmptyList) {
  std::vector<Bid> bids;
  std::vector<int64_t> seen;
  // Each raise is pushed before the next is asked for, so the step follows the bid being raised:
  // 140 + 10 gives 150, and only then 150 + 30 gives 180.
  while (seen.size() < 30) {
    bids.push_back({plainRaise(bids), 0, "Ann"});
    seen.push_back(bids.back().value);
  }
  const std::vector<int64_t> expected{10,  20,  30,  40,  50,  60,  70,  80,  90,  100,
                                      110, 120, 130, 140, 150, 180, 210, 240, 270, 300,
                                      400, 500, 600, 700, 800, 900, 1000, 1300, 1600, 1900};
  EXPECT_EQ(seen, expected);
}

TEST(TickChance, HalvedBelowFiveSecondsAndNeverBelowOne) {
  struct Case {
    int64_t bidChance;
    double countdown;
    int64_t chance;
  };
  // Exactly 5 seconds is not yet halved. An odd chance rounds up, so 3 at 4.5 seconds gives 2, and
  // the floor of 1 holds without halving too, as 0 at 7 seconds shows.
  for (const Case& c : {Case{2, 5, 2}, Case{2, 4.5, 1}, Case{1, 9.5, 1}, Case{1, 0.5, 1},
                        Case{3, 4.5, 2}, Case{0, 7, 1}})
    EXPECT_EQ(tickChance(c.bidChance, c.countdown), c.chance) << c.bidChance << " " << c.countdown;
}

TEST(CoolDown, TwoSecondsAfterTheTopBidUntilPass) {
  // No bid means no cool down. After a bid at 100 the wait includes 102 and is over at 103, while
  // the pass flag ends it at once.
  EXPECT_FALSE(inCoolDown({}, false, 100));
  EXPECT_TRUE(inCoolDown(topAt(10, 100), false, 100));
  EXPECT_TRUE(inCoolDown(topAt(10, 100), false, 102));
  EXPECT_FALSE(inCoolDown(topAt(10, 100), false, 103));
  EXPECT_FALSE(inCoolDown(topAt(10, 100), true, 100));
}

TEST(ComputerCandidate, JumpsOnlyWithinTheHighestLimit) {
  struct Case {
    int64_t top;  // 0: an empty list
    int64_t j;
    std::optional<double> highest;
    // The shown step is looked up from the candidate's value, not from the bid it beats: 140 + 10
    // × 3 = 170, and 170 lies in the range whose step is 30.
    int64_t value, shownStep;
  };
  const Case cases[] = {
      {0, 7, 1000, 10, 10},         // the first bid is 10 whatever is drawn
      {10, 5, 60, 60, 10},          // 10 + 10 × 5 stays within the limit
      {10, 5, 59.5, 20, 10},        // just past it: a plain step
      {140, 3, 1e9, 170, 30},       // the shown step is the candidate's own
      {100, 1, 1e9, 110, 10},       // j = 1 is the plain step
      {1000, 10, 3999, 1300, 300},  // 1000 + 300 × 10 = 4000 is past 3999
      {1000, 10, std::nullopt, 1300, 300},  // nobody to jump for
  };
  for (const Case& c : cases) {
    const std::vector<Bid> bids = c.top ? topAt(c.top) : std::vector<Bid>{};
    const Candidate got = computerCandidate(bids, c.j, c.highest);
    EXPECT_EQ(got.value, c.value) << c.top << " j " << c.j;
    EXPECT_EQ(got.shownStep, c.shownStep) << c.top << " j " << c.j;
  }
}

TEST(CountdownFace, SecondsWithALeadingZeroAndTheHandAtSixDegreesASecond) {
  struct Case {
    double countdown;
    const char* minutes;
    const char* seconds;
    double rotation;
  };
  // The hand moves by whole seconds: 4.5 counts as 4, so 4 × 6 = 24 degrees. A countdown just
  // below zero still shows 00 with the hand at 0.
  for (const Case& c : {Case{5, "0", "05", 30}, Case{4.5, "0", "04", 24}, Case{9.5, "0", "09", 54},
                        Case{14.5, "0", "14", 84}, Case{0.5, "0", "00", 0}, Case{-0.5, "0", "00", 0}}) {
    const CountdownFace f = countdownFace(c.countdown);
    EXPECT_EQ(f.minutes, c.minutes) << c.countdown;
    EXPECT_EQ(f.seconds, c.seconds) << c.countdown;
    EXPECT_DOUBLE_EQ(f.handRotation, c.rotation) << c.countdown;
  }
}

}  // namespace
}  // namespace vandrel::auction
