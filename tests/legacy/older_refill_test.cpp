/*
 * Pins down the refill rules as plain functions of level, stored time and clock, with no game
 * running. One table covers the amount, one a tap and one the countdown's tick. A tap and a tick
 * return the pair of energy and time to store, or nothing when the store must stay as it is.
 */
#include "legacy/older_refill.h"

#include <gtest/gtest.h>

namespace vandrel::legacy {
namespace {

TEST(OlderRefill, AmountGrowsWithTheLevelUpToTen) {
  for (const auto& [level, amount] : {std::pair{1, 5}, {2, 6}, {4, 8}, {5, 9}, {6, 10}, {9, 10}, {60, 10}})
    EXPECT_EQ(olderRefillAmount(level), amount) << level;
}

TEST(OlderRefill, ATapRefillsFromExactlyOneHourAndWritesBothValues) {
  const int64_t last = 1'000'000;
  struct Case {
    int64_t elapsed;  // seconds since the stored refill
    int64_t level;
    std::optional<OlderEnergy> written;
  };
  // The stored energy is 20 throughout, so level 4 gives 20 + 8 = 28 and level 9, at the cap, 20 +
  // 10 = 30.
  const Case cases[] = {
      {3599, 1, std::nullopt},
      {3600, 1, OlderEnergy{25, last + 3600}},
      {3601, 4, OlderEnergy{28, last + 3601}},
      {100000, 9, OlderEnergy{30, last + 100000}},
      {0, 6, std::nullopt},
      {-5000, 6, std::nullopt},  // a refill time ahead of the clock is never due
  };
  for (const Case& c : cases)
    EXPECT_EQ(olderRefillOnTap({20, last}, c.level, last + c.elapsed), c.written) << c.elapsed;
}

TEST(OlderRefill, ATickResetsOnlyPastTwoHoursAheadOfTheClock) {
  const int64_t now = 1'000'000;
  struct Case {
    int64_t remaining;  // timeLast + 3600 - now
    RefillState state;
    const char* text;
    std::optional<OlderEnergy> written;
  };
  const Case cases[] = {
      {-1, RefillState::Ready, "0:00", std::nullopt},
      {0, RefillState::Counting, "0:00", std::nullopt},
      {65, RefillState::Counting, "1:05", std::nullopt},
      {7200, RefillState::Counting, "120:00", std::nullopt},
      {7201, RefillState::ClockBack, "0:00", OlderEnergy{0, now}},
  };
  for (const Case& c : cases) {
    // Works back from the remaining seconds to the stored time: 65 remaining means a refill 3535
    // seconds ago.
    const int64_t timeLast = now - 3600 + c.remaining;
    const RefillTick t = olderRefillTick(timeLast, now);
    EXPECT_EQ(t.state, c.state) << c.remaining;
    EXPECT_EQ(t.text, c.text) << c.remaining;
    EXPECT_EQ(olderClockBack(timeLast, now), c.written) << c.remaining;
  }
}

}  // namespace
}  // namespace vandrel::legacy
