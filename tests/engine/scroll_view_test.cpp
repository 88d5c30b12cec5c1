/*
 * Tests dragging, flinging and programmed scrolling of a scroll view by feeding it touch events
 * and advancing the engine's clock. The usual view shows a 200-unit window over 500 units of
 * content, so its resting position runs from 0 down to -300. Time matters as much as distance: the
 * speed of a fling comes from moves spaced by eng.advance, so the advances between touches are
 * part of the input.
 */
#include "engine/widgets/scroll_view.h"

#include "engine_fixture.h"

using namespace engine;

namespace {

class ScrollViewTest : public EngineFixture {
 protected:
  ScrollView* make(bool vertical = true) {
    ScrollViewOptions o;
    o.x = 300;
    o.y = 300;
    o.width = 200;
    o.height = 200;  // covers 200..400
    // The one flag picks the axis: the other direction is disabled, so a view scrolls either up
    // and down or sideways.
    o.horizontalScrollDisabled = vertical;
    o.verticalScrollDisabled = !vertical;
    o.hideBackground = true;
    ScrollView* v = newScrollView(eng, nullptr, o);
    // Centres at 25, 75, ... 475 with height 50 fill 0..500 without gaps.
    for (int i = 0; i < 10; ++i) d.newRect(v->content(), 100, 25 + 50 * i, 200, 50);  // 500 tall
    return v;
  }
  // Two quick moves of 20 units up, and the finger lifts while moving.
  void flickUp() {
    input.touch(TouchPhase::Began, 300, 380);
    eng.advance(kFrameMsFloor);
    input.touch(TouchPhase::Moved, 300, 360);
    eng.advance(kFrameMsFloor);
    input.touch(TouchPhase::Moved, 300, 340);
    // No time passes between the last move and the lift, so the finger still counts as moving and
    // the view flings.
    input.touch(TouchPhase::Ended, 300, 340);
  }
  // A button inside the content that takes focus and records what it gets.
  Rect* button(ScrollView* v, std::vector<std::string>& log) {
    Rect* b = d.newRect(v->content(), 100, 100, 100, 40);
    b->addTouchListener([this, b, &log](const TouchEvent& e) {
      log.push_back(phaseName(e.phase));
      // Focus sends the later phases straight to the button, so the view has to take the touch
      // away from it to scroll.
      if (e.phase == TouchPhase::Began) input.setFocus(b, e.id);
      return true;
    });
    return b;
  }
};

}  // namespace

TEST_F(ScrollViewTest, TakesTheTouchOverPastTheThreshold) {
  ScrollView* v = make();
  std::vector<std::string> log;
  button(v, log);
  input.touch(TouchPhase::Began, 300, 300);
  input.touch(TouchPhase::Moved, 300, 295);  // 5 units: still the button's
  EXPECT_EQ(v->scrollPosition().y, 0);
  input.touch(TouchPhase::Moved, 300, 280);  // 20 units: the view takes it
  input.touch(TouchPhase::Moved, 300, 250);
  input.touch(TouchPhase::Ended, 300, 250);
  // The move to 280 reaches the button as its cancellation, and nothing after that reaches it.
  EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "cancelled"}));
  // The full 50 units from the start point count, including those spent before the view took over.
  EXPECT_DOUBLE_EQ(v->scrollPosition().y, -50);
  EXPECT_EQ(input.focus(), nullptr);
}

TEST_F(ScrollViewTest, IgnoresMovesAlongADisabledAxis) {
  ScrollView* v = make(/*vertical=*/false);
  std::vector<std::string> log;
  button(v, log);
  input.touch(TouchPhase::Began, 300, 300);
  input.touch(TouchPhase::Moved, 300, 250);
  input.touch(TouchPhase::Ended, 300, 250);
  EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_DOUBLE_EQ(v->scrollPosition().y, 0);
}

TEST_F(ScrollViewTest, PullsALittlePastTheEndAndSpringsBack) {
  ScrollView* v = make();
  input.touch(TouchPhase::Began, 300, 220);
  input.touch(TouchPhase::Moved, 300, 390);  // pulled down past the top
  double pulled = v->scrollPosition().y;
  EXPECT_GT(pulled, 0);
  EXPECT_LE(pulled, v->options().overscroll);
  input.touch(TouchPhase::Ended, 300, 390);
  eng.advance(v->options().springBackMs + 20);
  EXPECT_DOUBLE_EQ(v->scrollPosition().y, 0);
  // Dragged far up: no further than the end (content 500, view 200) plus the pull.
  input.touch(TouchPhase::Began, 300, 390);
  input.touch(TouchPhase::Moved, 300, -2000);
  // The furthest resting position is 200 - 500 = -300, and overscroll is the most the drag may
  // add.
  EXPECT_GE(v->scrollPosition().y, -300 - v->options().overscroll);
  input.touch(TouchPhase::Ended, 300, -2000);
  eng.advance(300);
  EXPECT_DOUBLE_EQ(v->scrollPosition().y, -300);
}

TEST_F(ScrollViewTest, ScrollToPositionOverADuration) {
  ScrollView* v = make();
  bool done = false;
  v->scrollToPosition(0, -200, 400, [&] { done = true; });
  eng.advance(200);
  EXPECT_LT(v->scrollPosition().y, 0);
  EXPECT_GT(v->scrollPosition().y, -200);
  // 200 + 220 = 420 ms, just past the 400 ms duration, so the end position is exact and the
  // callback has run.
  eng.advance(220);
  EXPECT_DOUBLE_EQ(v->scrollPosition().y, -200);
  EXPECT_TRUE(done);
}

TEST_F(ScrollViewTest, ContentOutsideTheWindowTakesNoTouches) {
  ScrollView* v = make();
  std::vector<std::string> log;
  Rect* below = d.newRect(v->content(), 100, 450, 100, 40);  // beyond the 200-unit window
  below->addTouchListener([&](const TouchEvent&) { return log.push_back("below"), true; });
  // The window's top is at 200, so content at 450 would be at 650 on screen, well below the
  // window's end at 400.
  input.tap(300, 200 + 450);
  EXPECT_TRUE(log.empty());
}

TEST_F(ScrollViewTest, AFlickCarriesOnAndSlowsToAStop) {
  ScrollView* v = make();
  flickUp();
  EXPECT_DOUBLE_EQ(v->scrollPosition().y, -40);
  eng.advance(3000);
  EXPECT_DOUBLE_EQ(v->scrollPosition().y, -300);  // carried to the end, not past it
  // A drag that stops before the finger lifts does not fling.
  input.touch(TouchPhase::Began, 300, 300);
  eng.advance(kFrameMsFloor);
  input.touch(TouchPhase::Moved, 300, 330);
  // Holding still for 200 ms lets the speed of the last move lapse before the lift.
  eng.advance(200);
  input.touch(TouchPhase::Ended, 300, 330);
  eng.advance(3000);
  // Only the drag itself counts: -300 + 30.
  EXPECT_DOUBLE_EQ(v->scrollPosition().y, -270);
}

TEST_F(ScrollViewTest, LowFrictionStopsSoon) {
  ScrollViewOptions o;
  o.x = o.y = 300;
  o.width = o.height = 200;
  o.horizontalScrollDisabled = true;
  o.friction = 0.2;
  ScrollView* v = newScrollView(eng, nullptr, o);
  // Content covering 0..2000 leaves room to glide, so friction and not the end of the content
  // stops the view.
  d.newRect(v->content(), 100, 1000, 200, 2000);
  flickUp();
  eng.advance(1000);
  // The drag gives -40. The glide adds the last step of 20 times 0.2 + 0.04 + 0.008 + ..., which
  // sums to 0.2 / (1 - 0.2) = 0.25, so about 5 units, scaled from the test's step length to the
  // frame length.
  EXPECT_NEAR(v->scrollPosition().y, -40 - 20 * 0.25 * kFrameMs / kFrameMsFloor, 0.5);
}
