/*
 * Checks virtual local time: 90 minutes past the epoch at a three-hour offset reads 04:30.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

TEST(VirtualClock, LocalTimeFollowsOffsetAndAdvance) {
  engine::VirtualClock clock(0, 3 * 3600);
  clock.advance(90 * 60 * 1000);
  auto t = clock.localTime();
  EXPECT_EQ(t.year, 1970);
  EXPECT_EQ(t.hour, 4);
  EXPECT_EQ(t.minute, 30);
  EXPECT_EQ(clock.millisSinceStart(), 90 * 60 * 1000);
}
