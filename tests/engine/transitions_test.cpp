/*
 * Checks the easing curves at known points, then runs transitions on display nodes by advancing
 * the engine. A transition reads its start values when it begins, moves the node frame by frame,
 * sets the exact end values and calls onComplete once. Cancelling it or removing the node stops it
 * without that call.
 */
#include "engine_fixture.h"

using namespace engine;

using TransitionsTest = EngineFixture;

TEST(Easing, EndpointsAndShape) {
  const Easing all[] = {Easing::Linear,   Easing::InQuad, Easing::OutQuad, Easing::InOutQuad,
                        Easing::InExpo,   Easing::OutExpo, Easing::InOutExpo, Easing::InSine,
                        Easing::OutSine, Easing::InOutSine};
  for (Easing e : all) {
    // The tolerance leaves room for an exponential curve such as 2^(10(t - 1)), which is 1/1024 at
    // 0 and not quite 0.
    EXPECT_NEAR(ease(e, 0), 0, 1e-3);
    EXPECT_NEAR(ease(e, 1), 1, 1e-3);
  }
  EXPECT_DOUBLE_EQ(ease(Easing::InQuad, 0.5), 0.25);
  EXPECT_DOUBLE_EQ(ease(Easing::OutQuad, 0.5), 0.75);
  // The first half is 2 * t * t, so 0.25 gives 2 * 0.0625 = 0.125.
  EXPECT_DOUBLE_EQ(ease(Easing::InOutQuad, 0.25), 0.125);
  EXPECT_NEAR(ease(Easing::InExpo, 0.5), 1.0 / 32, 1e-12);
  EXPECT_NEAR(ease(Easing::InOutExpo, 0.5), 0.5, 1e-12);
}

TEST_F(TransitionsTest, MovesOverTimeAndCompletesOnce) {
  Rect* r = d.newRect(nullptr, 0, 0, 10, 10);
  int done = 0;
  eng.transitions().to(r, {.x = 100, .alpha = 0, .time = 1000, .onComplete = [&](Node* n) {
                             ++done;
                             EXPECT_EQ(n, r);
                           }});
  eng.advance(500);
  // Half the time is half the way. The 2 units allowed stand for 20 ms, as a frame need not end
  // exactly at 500.
  EXPECT_NEAR(r->x, 50, 2);
  EXPECT_NEAR(r->alpha, 0.5, 0.02);
  eng.advance(600);
  EXPECT_DOUBLE_EQ(r->x, 100);
  EXPECT_DOUBLE_EQ(r->alpha, 0);
  EXPECT_EQ(done, 1);
}

TEST_F(TransitionsTest, DelayReadsStartValuesWhenItBegins) {
  Rect* r = d.newRect(nullptr, 0, 0, 10, 10);
  eng.transitions().to(r, {.y = 200, .time = 100, .delay = 300});
  r->y = 100;  // changed during the delay
  eng.advance(300);
  EXPECT_DOUBLE_EQ(r->y, 100);
  // Part of the way from 100 to 200. Had the start been read at the call, the move would run from
  // 0 and be only near 100 by now.
  eng.advance(50);
  EXPECT_GT(r->y, 100);
  eng.advance(100);
  EXPECT_DOUBLE_EQ(r->y, 200);
}

TEST_F(TransitionsTest, CancelledMidwayStaysWhereItWas) {
  Rect* r = d.newRect(nullptr, 0, 0, 10, 10);
  bool done = false;
  TransitionId id = eng.transitions().to(
      r, {.xScale = 3, .rotation = 90, .time = 1000, .onComplete = [&](Node*) { done = true; }});
  eng.advance(500);
  double mid = r->xScale;
  EXPECT_TRUE(eng.transitions().cancel(id));
  eng.advance(1000);
  // Neither put back to the start nor moved on to 3.
  EXPECT_DOUBLE_EQ(r->xScale, mid);
  EXPECT_FALSE(done);
}

TEST_F(TransitionsTest, CancelPerObjectLeavesOthers) {
  Rect* a = d.newRect(nullptr, 0, 0, 10, 10);
  Rect* b = d.newRect(nullptr, 0, 0, 10, 10);
  eng.transitions().to(a, {.x = 10, .time = 100});
  eng.transitions().to(a, {.y = 10, .time = 100});
  eng.transitions().to(b, {.x = 10, .time = 100});
  // Cancelling by node returns how many transitions it ended. No frame has run yet, so a keeps its
  // x of 0 while b goes on to 10.
  EXPECT_EQ(eng.transitions().cancel(a), 2);
  eng.advance(200);
  EXPECT_DOUBLE_EQ(a->x, 0);
  EXPECT_DOUBLE_EQ(b->x, 10);
}

TEST_F(TransitionsTest, RemovedNodeNeverCompletes) {
  Group* g = d.newGroup();
  Rect* r = d.newRect(g, 0, 0, 10, 10);
  bool done = false;
  eng.transitions().to(r, {.x = 10, .time = 100, .onComplete = [&](Node*) { done = true; }});
  eng.advance(50);
  // Removing the group takes its child along, so the child's transition has to be dropped too, and
  // r must not be used from here on.
  g->removeSelf();
  eng.advance(200);
  EXPECT_FALSE(done);
  EXPECT_EQ(eng.transitions().running(), 0u);
}

TEST_F(TransitionsTest, OnCompleteMayChainAnotherTransition) {
  Rect* r = d.newRect(nullptr, 0, 0, 10, 10);
  // The callback starts a new transition while the finished one is still being handled, so the set
  // of transitions has to allow additions at that point. The second one starts from 10, is partly
  // back at 150 ms and has ended by 250 ms.
  eng.transitions().to(r, {.x = 10, .time = 100, .onComplete = [&](Node* n) {
                             eng.transitions().to(n, {.x = 0, .time = 100});
                           }});
  eng.advance(150);
  EXPECT_LT(r->x, 10);
  eng.advance(100);
  EXPECT_DOUBLE_EQ(r->x, 0);
}
