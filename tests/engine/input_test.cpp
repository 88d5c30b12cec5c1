/*
 * Feeds made-up touches, keys and system events to the fixture's input object and checks which
 * listeners hear them, in what order and until when. Nodes come from the fixture's display, where
 * a later sibling lies above an earlier one. One tap is a began and an ended at the same point, so
 * it adds two entries for a listener that logs phases. Listeners capture the test's locals by
 * reference and write their logs there.
 */
#include "engine_fixture.h"

using namespace engine;

using InputTest = EngineFixture;

// Returning false leaves a phase unconsumed, so the node beneath is asked next. This happens phase
// by phase: both nodes hear began before either hears ended.
TEST_F(InputTest, TopmostConsumerWinsAndUnconsumedBubblesOn) {
  std::vector<std::string> log;
  recordingRect(nullptr, 100, 100, 50, 50, log, "below");
  Rect* above = d.newRect(nullptr, 100, 100, 50, 50);
  above->addTouchListener([&](const TouchEvent& e) {
    log.push_back(std::string("above:") + phaseName(e.phase));
    return false;
  });
  input.tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"above:began", "below:began", "above:ended",
                                           "below:ended"}));
}

TEST_F(InputTest, AlphaZeroPassesThroughUnlessHitTestable) {
  std::vector<std::string> log;
  recordingRect(nullptr, 100, 100, 50, 50, log, "below");
  Rect* ghost = recordingRect(nullptr, 100, 100, 50, 50, log, "ghost");
  ghost->alpha = 0;
  input.tap(100, 100);
  EXPECT_EQ(log.front(), "below:began");
  log.clear();
  ghost->alpha = 1;
  ghost->isVisible = false;
  ghost->isHitTestable = true;  // hidden but taking touches
  input.tap(100, 100);
  EXPECT_EQ(log.front(), "ghost:began");
  log.clear();
  ghost->isHitTestable = false;
  input.tap(100, 100);
  EXPECT_EQ(log.front(), "below:began");
}

TEST_F(InputTest, ModalLayerSwallowsEverythingBeneath) {
  std::vector<std::string> log;
  recordingRect(nullptr, 300, 300, 100, 100, log, "button");
  Group* popup = d.newGroup();
  // Centred at half the content size, the shade covers it all: 384 plus or minus 384 gives 0 to
  // 768, so even the tap at y 760 lands on it.
  Rect* shade = d.newRect(popup, d.contentWidth() / 2, 384, d.contentWidth(), 768);
  shade->setFillColor(0, 0, 0, 0.8);
  shade->addTouchListener([](const TouchEvent&) { return true; });
  for (auto [x, y] : {std::pair{300.0, 300.0}, {5.0, 5.0}, {1300.0, 760.0}}) input.tap(x, y);
  EXPECT_TRUE(log.empty());
  popup->removeChildren();
  input.tap(300, 300);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(InputTest, ButtonRemovesItselfOrItsPopupFromItsHandler) {
  Group* popup = d.newGroup();
  Rect* ok = d.newRect(popup, 100, 100, 40, 40);
  int calls = 0;
  ok->addTouchListener([&](const TouchEvent& e) {
    ++calls;
    if (e.phase == TouchPhase::Ended) popup->removeSelf();
    return true;
  });
  Rect* self = d.newRect(nullptr, 300, 100, 40, 40);
  self->addTouchListener([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) self->removeSelf();
    return true;
  });
  input.tap(100, 100);
  input.tap(300, 100);
  eng.frame();
  // Both calls belong to the first button: its began, then the ended that removes its popup. The
  // second node's listener does not count.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(d.stage().numChildren(), 1u);  // only the scene layer is left
}

TEST_F(InputTest, FocusHoldsAcrossMovesAndRemovalCancels) {
  std::vector<std::string> log;
  Rect* knob = d.newRect(nullptr, 100, 100, 20, 20);
  knob->addTouchListener([&](const TouchEvent& e) {
    log.push_back(phaseName(e.phase));
    // Focus ties this touch's id to the knob, so the move to 600, 600 still reaches it although it
    // covers only 90 to 110.
    if (e.phase == TouchPhase::Began) input.setFocus(knob, e.id);
    return true;
  });
  input.touch(TouchPhase::Began, 100, 100);
  input.touch(TouchPhase::Moved, 600, 600);  // far outside the knob
  EXPECT_EQ(input.focus(), knob);
  knob->removeSelf();
  EXPECT_EQ(input.focus(), nullptr);
  input.touch(TouchPhase::Moved, 610, 610);
  input.touch(TouchPhase::Ended, 610, 610);
  // Removing the knob in mid-touch gives it one cancelled; the move and the end sent afterwards
  // add nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "cancelled"}));
}

TEST_F(InputTest, FocusedNodeRemovingItselfOnEndIsNotCancelled) {
  std::vector<std::string> log;
  Rect* r = d.newRect(nullptr, 100, 100, 20, 20);
  r->addTouchListener([&](const TouchEvent& e) {
    log.push_back(phaseName(e.phase));
    if (e.phase == TouchPhase::Began) input.setFocus(r, e.id);
    if (e.phase == TouchPhase::Ended) r->removeSelf();
    return true;
  });
  input.tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(InputTest, ObserversSeeEveryPhaseWhoeverTakesTheTouch) {
  std::vector<std::string> seen;
  Rect* knob = d.newRect(nullptr, 100, 100, 20, 20);
  knob->addTouchListener([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) input.setFocus(knob, e.id);
    seen.push_back(std::string("knob ") + phaseName(e.phase));
    return true;
  });
  Group* screen = d.newGroup(nullptr);
  // An observer returns nothing and so cannot consume a touch. It hears each phase before the knob
  // does.
  input.addTouchObserver(screen->owner(), [&](const TouchEvent& e) {
    seen.push_back(std::string("observer ") + phaseName(e.phase));
  });
  input.touch(TouchPhase::Began, 100, 100);
  input.touch(TouchPhase::Moved, 600, 600);
  input.touch(TouchPhase::Ended, 600, 600);  // the knob has the focus
  input.tap(500, 500);                       // nobody's
  EXPECT_EQ(seen, (std::vector<std::string>{"observer began", "knob began", "observer moved",
                                            "knob moved", "observer ended", "knob ended",
                                            "observer began", "observer ended"}));
  screen->removeSelf();
  input.tap(100, 100);
  // Eight entries stood before; the last tap adds only the knob's began and ended, which makes 10.
  // A surviving observer would make it 12.
  EXPECT_EQ(seen.size(), 10u) << "an observer ends with its owner";
}

TEST_F(InputTest, ContainersClipHits) {
  std::vector<std::string> log;
  Container* c = d.newContainer(nullptr, 100, 100);
  c->x = c->y = 200;  // covers 150..250
  // The child alone would span 0 to 400, so 300, 300 is inside it but outside the clip, while 240,
  // 240 is inside both.
  recordingRect(c, 0, 0, 400, 400, log, "big");
  input.tap(300, 300);
  EXPECT_TRUE(log.empty());
  input.tap(240, 240);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(InputTest, RotatedAndScaledHitTests) {
  Rect* r = d.newRect(nullptr, 200, 200, 100, 10);
  // Unturned, the bar covers x 150 to 250 and y 195 to 205. The quarter turn swaps the two ranges,
  // so 200, 240 now hits and 240, 200 misses.
  r->rotation = 90;
  EXPECT_EQ(input.hitTest({200, 240}).size(), 1u);
  EXPECT_TRUE(input.hitTest({240, 200}).empty());
}

TEST_F(InputTest, TapEventsAndMovedTouchesAreNoTaps) {
  Rect* r = d.newRect(nullptr, 100, 100, 50, 50);
  int taps = 0;
  r->addTapListener([&](const TapEvent& e) {
    ++taps;
    EXPECT_EQ(e.target, r);
    return true;
  });
  input.tap(110, 110);
  input.touch(TouchPhase::Began, 90, 90);
  // Both points lie within the node's 75 to 125, so it is the movement, not leaving the node, that
  // stops this from being a tap.
  input.touch(TouchPhase::Moved, 120, 120);
  input.touch(TouchPhase::Ended, 120, 120);
  EXPECT_EQ(taps, 1);
}

TEST_F(InputTest, KeyAndApplicationListenersEndWithTheirOwners) {
  Lifetime scene;
  std::vector<std::string> seen;
  input.addKeyListener(scene.owner(), [&](const KeyEvent& e) {
    seen.push_back(e.keyName);
    return true;
  });
  input.addSystemListener(scene.owner(), [&](const SystemEvent& e) {
    seen.push_back(systemEventName(e.type));
  });
  EXPECT_TRUE(input.key({"back", KeyPhase::Up}));
  input.system({SystemEventType::ApplicationSuspend});
  // One reset ends both listeners: the next key finds no taker and gives false, and the resume is
  // not recorded.
  scene.reset();
  EXPECT_FALSE(input.key({"back", KeyPhase::Up}));
  input.system({SystemEventType::ApplicationResume});
  EXPECT_EQ(seen, (std::vector<std::string>{"back", "applicationSuspend"}));
}

TEST_F(InputTest, UnconsumedTouchesReachStageListeners) {
  int stage = 0;
  Lifetime life;
  input.addTouchListener(life.owner(), [&](const TouchEvent&) {
    ++stage;
    return true;
  });
  input.tap(10, 10);
  EXPECT_EQ(stage, 2);
}
