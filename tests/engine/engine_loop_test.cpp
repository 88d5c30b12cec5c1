#include "engine_fixture.h"

using namespace engine;

TEST(EngineLoop, SixtyFramesEverySecondInWholeMilliseconds) {
  Engine eng;
  std::vector<int64_t> times;
  eng.addFrameListener({}, [&](const FrameEvent& e) { times.push_back(e.time); });
  eng.advance(1000);
  ASSERT_EQ(times.size(), size_t(kFramesPerSecond));
  EXPECT_EQ(times.back(), 1000);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], kFrameMsFloor);
    EXPECT_LE(times[i] - times[i - 1], kFrameMsCeil);
  }
  eng.advance(5);
  EXPECT_EQ(eng.clock().millisSinceStart(), 1005);
}

// The real clock as a busy machine shows it: it moves only while a frame of the pump runs,
// by as long as each frame takes.
class SlowFramesClock final : public Clock {
 public:
  int64_t millisSinceStart() const override { return now; }
  int64_t epochMillis() const override { return now; }
  int utcOffsetSeconds() const override { return 0; }
  int64_t now = 0;
};

// However long the frames take, a wait on the real clock ends with a frame begun once its
// time has passed, so a timer due at its end has run, as on the virtual clock.
TEST(EngineLoop, OnTheRealClockAWaitEndsWithAFrameBegunAfterItsTime) {
  for (int64_t frameMs : {17, 250, 700}) {
    auto owned = std::make_unique<SlowFramesClock>();
    SlowFramesClock& clock = *owned;
    Engine eng({}, std::move(owned));
    std::vector<int64_t> frames;
    eng.addFrameListener({}, [&](const FrameEvent& e) { frames.push_back(e.time); });
    eng.setRealtimePump([&] {
      eng.frame();
      clock.now += frameMs;
      return true;
    });
    bool fired = false;
    eng.timers().performWithDelay({}, 600, [&](const TimerEvent&) { fired = true; });
    eng.advance(0);
    EXPECT_TRUE(frames.empty()) << "no time, no frame";
    eng.advance(600);
    EXPECT_TRUE(fired) << frameMs << " ms frames";
    ASSERT_FALSE(frames.empty());
    EXPECT_GE(frames.back(), 600);
    EXPECT_LT(frames.back(), 600 + frameMs) << "one frame past the time, no more";
  }
}

TEST(EngineLoop, PollersRunFirstInEachFrame) {
  Engine eng;
  std::vector<std::string> order;
  eng.addFrameListener({}, [&](const FrameEvent&) { order.push_back("frame"); });
  eng.timers().performWithDelay({}, 0, [&](const TimerEvent&) { order.push_back("timer"); });
  eng.addPoller({}, [&] { order.push_back("poll"); });
  eng.frame();
  EXPECT_EQ(order, (std::vector<std::string>{"poll", "timer", "frame"}));
}

// One pass, one order: a tween started by a timer moves in that frame, and frame listeners
// see where it put the node.
TEST(EngineLoop, AFrameRunsTimersThenTransitionsThenFrameListeners) {
  Engine eng;
  Rect* r = eng.display().newRect(nullptr, 0, 0, 10, 10);
  std::vector<std::string> order;
  eng.addFrameListener({}, [&](const FrameEvent&) { order.push_back("frame at " + std::to_string(int(r->x))); });
  eng.transitions().to(r, {.x = 50, .time = 0, .onComplete = [&](Node*) { order.push_back("tween"); }});
  eng.timers().performWithDelay({}, 0, [&](const TimerEvent&) {
    order.push_back("timer");
    eng.transitions().to(r, {.x = 100, .time = 0});
  });
  eng.frame();
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "tween", "frame at 100"}));
}

TEST(EngineLoop, FrameListenerRemovingItselfAndAddingAnother) {
  Engine eng;
  int a = 0, b = 0;
  uint64_t idA = 0;
  idA = eng.addFrameListener({}, [&](const FrameEvent&) {
    ++a;
    eng.removeFrameListener(idA);
    eng.addFrameListener({}, [&](const FrameEvent&) { ++b; });
  });
  eng.frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);  // added during the pass: runs from the next one
  eng.frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST(EngineLoop, BusyChecksEndWithTheirOwners) {
  Engine eng;
  Lifetime http;
  int inFlight = 2;
  eng.addBusyCheck(http.owner(), [&] { return inFlight > 0; });
  EXPECT_TRUE(eng.busy());
  inFlight = 0;
  EXPECT_FALSE(eng.busy());
  inFlight = 1;
  http.reset();
  EXPECT_FALSE(eng.busy());
}

TEST(EngineLoop, TwoEnginesShareNothing) {
  Engine one, two;
  Rect* a = one.display().newRect(nullptr, 100, 100, 50, 50);
  int touchedOne = 0, touchedTwo = 0;
  a->addTouchListener([&](const TouchEvent&) { return ++touchedOne, true; });
  Rect* b = two.display().newRect(nullptr, 100, 100, 50, 50);
  b->addTouchListener([&](const TouchEvent&) { return ++touchedTwo, true; });
  int firedOne = 0;
  one.timers().performWithDelay(a->owner(), 100, [&](const TimerEvent&) { ++firedOne; });
  two.advance(1000);
  EXPECT_EQ(firedOne, 0);  // the other engine's clock does not move this one
  one.input().tap(100, 100);
  EXPECT_EQ(touchedOne, 2);
  EXPECT_EQ(touchedTwo, 0);
  b->removeSelf();
  EXPECT_TRUE(NodeRef<Rect>(a));
  one.advance(200);
  EXPECT_EQ(firedOne, 1);
  EXPECT_EQ(two.clock().millisSinceStart(), 1000);
}
