/*
 * Checks how the raise step grows with the bid, and that the next raise is the bid plus its step,
 * with no value once that sum would overflow.
 */
#include "core/bid_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(BidSteps, StepAtEachBoundOfTheTable) {
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 10},        {149, 10},      {150, 30},      {299, 30},       {300, 100},
      {999, 100},     {1000, 300},    {2999, 300},    {3000, 500},     {4999, 500},
      {5000, 1000},   {29999, 1000},  {30000, 3000},  {99999, 3000},   {100000, 10000},
  };
  for (const auto& [top, step] : cases) EXPECT_EQ(vandrel::bidStepFor(top), step) << top;
}

TEST(BidSteps, TheNextRaiseStartsAtTenAndNeverLeavesTheRange) {
  EXPECT_EQ(vandrel::nextRaise(0), 10);
  EXPECT_EQ(vandrel::nextRaise(10), 20);
  EXPECT_EQ(vandrel::nextRaise(150), 180);
  EXPECT_EQ(vandrel::nextRaise(100000), 110000);
  const int64_t max = std::numeric_limits<int64_t>::max();
  // The top step is 10000, so max - 10000 lands exactly on max, and one more would overflow.
  EXPECT_EQ(vandrel::nextRaise(max - 10000), max);
  EXPECT_FALSE(vandrel::nextRaise(max - 9999).has_value());
  EXPECT_FALSE(vandrel::nextRaise(max).has_value());
}
