/*
 * Checks the arithmetic behind the energy refill on plain numbers of seconds: the countdown's
 * text, the state a tick finds, and whether a tap may refill. The tick and the tap differ on
 * purpose in these tests at exactly 3600 seconds, where the tick still counts at 0:00 but the
 * refill is already due.
 */
#include "shell/ui/energy_refill.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

TEST(EnergyRefill, CountdownTexts) {
  struct Case {
    int64_t remaining;
    const char* text;
  };
  // Minutes do not roll over into hours, so 10800 s reads 180:00. Only the seconds are padded: 65
  // s is 1:05.
  for (const Case& c : {Case{3599, "59:59"}, Case{65, "1:05"}, Case{307, "5:07"}, Case{0, "0:00"},
                        Case{10800, "180:00"}, Case{9, "0:09"}})
    EXPECT_EQ(countdownText(c.remaining), c.text) << c.remaining;
}

TEST(EnergyRefill, TickStatesAroundTheirEdges) {
  const int64_t last = 1'000'000;
  struct Case {
    int64_t elapsed;  // seconds since the last refill
    RefillState state;
    const char* text;
  };
  // The time remaining is 3600 - elapsed. At 3600 it is 0 and still counts; at 3601 it is below
  // zero and the refill is ready. A negative elapsed time means a clock set back: -7200 leaves
  // 10800 s, the last value accepted, and -7201 leaves 10801.
  for (const Case& c : {Case{1, RefillState::Counting, "59:59"},
                        Case{3600, RefillState::Counting, "0:00"},
                        Case{3601, RefillState::Ready, "0:00"},
                        Case{-7200, RefillState::Counting, "180:00"},
                        Case{-7201, RefillState::ClockBack, "0:00"}}) {
    RefillTick t = refillTick(last, last + c.elapsed);
    EXPECT_EQ(t.state, c.state) << c.elapsed;
    EXPECT_EQ(t.text, c.text) << c.elapsed;
  }
}

TEST(EnergyRefill, DueFromExactlyOneHour) {
  EXPECT_FALSE(refillDue(100, 100 + 3599));
  EXPECT_TRUE(refillDue(100, 100 + 3600));
  EXPECT_TRUE(refillDue(100, 100 + 100000));
}

}  // namespace
}  // namespace vandrel
