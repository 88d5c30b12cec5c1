/*
 * Drives the engine's timers by advancing its clock and checks when and how often they fire, and
 * what cancelling, pausing and rescheduling do, also from inside a callback. The last argument of
 * performWithDelay is the number of runs: 0 repeats without end, and leaving it out gives one run.
 */
#include "engine_fixture.h"

using namespace engine;

using TimersTest = EngineFixture;

TEST_F(TimersTest, DelayAndRepeatCount) {
  std::vector<int64_t> at;
  eng.timers().performWithDelay({}, 100, [&](const TimerEvent&) {
    at.push_back(eng.clock().millisSinceStart());
  }, 3);
  eng.advance(1000);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_GE(at[0], 100);
  // Timers fire in a frame's pass, so a run may come up to about one frame after it is due.
  EXPECT_LT(at[0], 117);
  int endless = 0;
  eng.timers().performWithDelay({}, 50, [&](const TimerEvent&) { ++endless; }, 0);
  eng.advance(1000);
  EXPECT_GE(endless, 19);
  // 1000 / 50 is 20 runs; the last falls due right at the end and may be missed.
  EXPECT_LE(endless, 20);
}

TEST_F(TimersTest, OwnerRemovedMeansNeverFires) {
  Rect* r = d.newRect(nullptr, 0, 0, 1, 1);
  bool fired = false;
  eng.timers().performWithDelay(r->owner(), 100, [&](const TimerEvent&) { fired = true; });
  r->removeSelf();
  eng.advance(500);
  EXPECT_FALSE(fired);
  Lifetime module;
  eng.timers().performWithDelay(module.owner(), 100, [&](const TimerEvent&) { fired = true; });
  module.reset();
  eng.advance(500);
  EXPECT_FALSE(fired);
}

TEST_F(TimersTest, CancelFromOwnCallback) {
  int count = 0;
  eng.timers().performWithDelay({}, 10, [&](const TimerEvent& e) {
    if (++count == 2) {
      EXPECT_TRUE(eng.timers().cancel(e.id));
    }
  }, 0);
  eng.advance(1000);
  EXPECT_EQ(count, 2);
}

TEST_F(TimersTest, PauseFromOwnCallbackThenResume) {
  int count = 0;
  TimerId id = eng.timers().performWithDelay({}, 100, [&](const TimerEvent& e) {
    ++count;
    eng.timers().pause(e.id);
  }, 0);
  eng.advance(1000);
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(eng.timers().active(id));
  eng.timers().resume(id);
  // The pause came in the callback, so a full 100 ms is left after resume: 99 is too short, 119 is
  // enough.
  eng.advance(99);
  EXPECT_EQ(count, 1);
  eng.advance(20);
  EXPECT_EQ(count, 2);
}

TEST_F(TimersTest, RescheduledFromOwnCallbackRunsFromTheNextPass) {
  std::vector<uint64_t> frames;
  // A named std::function, because the lambda has to refer to itself to schedule the next run.
  std::function<void(const TimerEvent&)> again = [&](const TimerEvent&) {
    frames.push_back(eng.frameCount());
    if (frames.size() < 3) eng.timers().performWithDelay({}, 0, again);
  };
  eng.timers().performWithDelay({}, 0, again);
  eng.advance(100);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], frames[0] + 1);  // not again in the same pass
  EXPECT_EQ(frames[2], frames[1] + 1);
}

TEST_F(TimersTest, PausedTimeLeftIsKept) {
  int count = 0;
  TimerId id = eng.timers().performWithDelay({}, 300, [&](const TimerEvent&) { ++count; });
  eng.advance(200);
  // 200 of the 300 ms are used. The 5000 ms paused do not count, so after resume 90 ms is too
  // early and 110 ms is enough.
  eng.timers().pause(id);
  eng.advance(5000);
  EXPECT_EQ(count, 0);
  eng.timers().resume(id);
  eng.advance(90);
  EXPECT_EQ(count, 0);
  eng.advance(20);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(eng.timers().active(id));
  // A timer that has had its last run is gone, so there is nothing to cancel.
  EXPECT_FALSE(eng.timers().cancel(id));
}
