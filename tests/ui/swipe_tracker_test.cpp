/*
 * Checks how a finger's path becomes a named swipe, first through the pure direction function and
 * then through touches sent to the engine. A swipe that is long enough is held for 50 ms before
 * its callback runs, so tests advance the clock and look at the collected events. While one is
 * held, the tracker is busy and drops others.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "shell/ui/swipe_tracker.h"

namespace {

using engine::TouchPhase;

TEST(SwipeDirectionTest, EightDirectionsByRatio) {
  struct Case {
    double dx, dy;
    const char* dir;
  };
  // Negative dy points up. 100 by -149 still counts as diagonal, while 100 by -150, a ratio of
  // 1.5, is straight. No movement at all falls through to "bottom".
  for (auto c : {Case{150, -120, "topRight"}, Case{150, 120, "bottomRight"},
                 Case{-150, -120, "topLeft"}, Case{-150, 120, "bottomLeft"},
                 Case{300, 10, "right"}, Case{-300, 10, "left"}, Case{10, -300, "top"},
                 Case{0, 250, "bottom"}, Case{250, 0, "right"}, Case{0, -250, "top"},
                 Case{0, 0, "bottom"}, Case{100, -149, "topRight"}, Case{100, -150, "top"},
                 Case{-100, 100, "bottomLeft"}}) {
    EXPECT_EQ(vandrel::swipeDirection(c.dx, c.dy), c.dir) << c.dx << "," << c.dy;
  }
}

class SwipeTrackerTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  // Built from the engine's input and timers, so it is declared after the engine and destroyed
  // before it.
  vandrel::SwipeTracker tracker{eng.input(), eng.timers()};
  std::vector<vandrel::SwipeEvent> seen;

  void enable(std::optional<double> threshold = std::nullopt) {
    tracker.swipeEnable([this](const vandrel::SwipeEvent& e) { seen.push_back(e); }, threshold);
  }
  // The whole path from Began to Ended makes up the deltas. The Moved event at the halfway point
  // must not cause a report of its own.
  void swipe(double dx, double dy) {
    eng.input().touch(TouchPhase::Began, 400, 400);
    eng.input().touch(TouchPhase::Moved, 400 + dx / 2, 400 + dy / 2);
    eng.input().touch(TouchPhase::Ended, 400 + dx, 400 + dy);
  }
};

TEST_F(SwipeTrackerTest, QualifyingSwipeIsReportedAfter50Ms) {
  enable();
  swipe(150, -120);
  eng.advance(49);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(tracker.busy());
  // One more frame carries the clock from 49 ms past the 50 ms mark.
  eng.advance(engine::kFrameMsCeil);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].direction, "topRight");
  EXPECT_EQ(seen[0].deltaX, 150);
  EXPECT_EQ(seen[0].deltaY, -120);
  EXPECT_FALSE(tracker.busy());
}

TEST_F(SwipeTrackerTest, ShortSwipesAreDroppedUnderTheThreshold) {
  enable();
  swipe(120, 60);   // 180
  swipe(100, 100);  // exactly 200 is not above it
  eng.advance(100);
  EXPECT_TRUE(seen.empty());
  // The length is the sum of both distances, not the diagonal: 101 + 100 = 201 is just above the
  // default of 200.
  swipe(101, 100);
  eng.advance(100);
  ASSERT_EQ(seen.size(), 1u);
}

TEST_F(SwipeTrackerTest, SecondSwipeWhileOneIsPendingIsDropped) {
  enable();
  swipe(300, 10);
  eng.advance(20);
  // Ends 20 ms into the first swipe's wait. It is dropped rather than queued, and the next one
  // after the report is accepted again.
  swipe(0, 250);
  eng.advance(100);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].direction, "right");
  swipe(0, 250);
  eng.advance(100);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].direction, "bottom");
}

TEST_F(SwipeTrackerTest, ThresholdStaysAndTheTrackerAttachesOnce) {
  enable(50);
  enable();  // no threshold given: 50 stays
  EXPECT_EQ(tracker.threshold(), 50);
  // 40 + 20 = 60 is above 50 but far below the default 200, so a report proves that the second
  // enable kept the threshold.
  swipe(40, 20);
  eng.advance(100);
  ASSERT_EQ(seen.size(), 1u);  // one report: attached once
  tracker.swipeDisable();
  EXPECT_FALSE(tracker.attached());
  swipe(400, 0);
  eng.advance(100);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SwipeTrackerTest, SwipeOverATouchConsumingNodeIsNotSeen) {
  enable();
  // Placed by its centre, it covers 0 to 800 both ways, and the path from 400 to 700 stays on it.
  // Its listener returns true, which keeps the touch from the tracker.
  engine::Rect* r = eng.display().newRect(nullptr, 400, 400, 800, 800);
  r->addTouchListener([](const engine::TouchEvent&) { return true; });
  swipe(300, 0);
  eng.advance(100);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
