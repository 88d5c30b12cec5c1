// The keyboard settings, scene `settings`, entered by name: the bar, its arrows, the hidden
// field that keeps the keyboard up, and the way out.
#include <gtest/gtest.h>

#include "tests/legacy/legacy_fixture.h"

namespace vandrel::legacy {
namespace {

// Heights are in content units growing downwards, and the bar's place is judged by its lower edge.
class KeyboardSettingsTest : public LegacyFixture {
 protected:
  void SetUp() override {
    LegacyFixture::SetUp();
    store("subversion", now() - 100);
  }
  // The bar's lower edge and the save button's centre.
  double barY() { return named("keyboardBar")->contentBounds().yMax; }
  // The save button rides 100 units above the bar's lower edge: 400 for 500, 430 for 530.
  double saveY() { return centre("saveButton").y; }
  engine::RecordingNativeControls& native() { return run().native(); }
  // Holds an arrow down for n frames, then lets go.
  void hold(const std::string& arrow, int n) {
    // The point is read once, so the release lands where the touch began even if the layout moves
    // during the hold.
    const engine::Point at = centre(arrow);
    eng().input().touch(engine::TouchPhase::Began, at.x, at.y);
    frames(n);
    eng().input().touch(engine::TouchPhase::Ended, at.x, at.y);
  }
};

TEST_F(KeyboardSettingsTest, FirstEntryPlacesTheBarAndRaisesTheKeyboard) {
  enter("settings");
  ASSERT_EQ(current(), "settings");
  EXPECT_TRUE(findText("SETTINGS"));
  EXPECT_DOUBLE_EQ(barY(), 500);
  EXPECT_DOUBLE_EQ(saveY(), 400);
  const engine::TextFieldId field = native().keyboardFocus();
  // An id of 0 means that no field has the keyboard.
  ASSERT_NE(field, 0);
  const engine::TextFieldOptions* hidden = native().textField(field);
  ASSERT_TRUE(hidden);
  EXPECT_TRUE(hidden->secure);
  EXPECT_LT(hidden->y + hidden->height / 2, 0) << "above the top edge of the screen";
}

TEST_F(KeyboardSettingsTest, TenFramesOfTheDownArrowMoveThirtyAndStore) {
  enter("settings");
  // The bar moves 3 units a frame: ten frames take it from 500 to 530, and four frames up bring it
  // back by 12 to 518.
  hold("arrowDown", 10);
  EXPECT_DOUBLE_EQ(barY(), 530);
  EXPECT_DOUBLE_EQ(saveY(), 430) << "the save button follows";
  EXPECT_EQ(stored("keybord_height"), 530);
  frames(5);
  EXPECT_DOUBLE_EQ(barY(), 530) << "let go, the bar stays";
  hold("arrowUp", 4);
  EXPECT_DOUBLE_EQ(barY(), 518);
  EXPECT_EQ(stored("keybord_height"), 518);
}

TEST_F(KeyboardSettingsTest, TheBarKeepsWithinItsLimits) {
  enter("settings");
  // Already at the upper limit, so twenty frames change nothing. Sixty frames down would reach 680
  // but stop at 568.
  hold("arrowUp", 20);
  EXPECT_DOUBLE_EQ(barY(), 500);
  hold("arrowDown", 60);
  EXPECT_DOUBLE_EQ(barY(), 768 - 200);
  EXPECT_EQ(stored("keybord_height"), 568);
}

TEST_F(KeyboardSettingsTest, StoredPlaceIsShownOnTheNextEntryEvenOutsideTheLimits) {
  store("keybord_height", 530);
  enter("settings");
  EXPECT_DOUBLE_EQ(barY(), 530);
  EXPECT_DOUBLE_EQ(saveY(), 430);
  enter("menu");
  store("keybord_height", 700);
  enter("settings");
  EXPECT_DOUBLE_EQ(barY(), 700) << "shown as stored until the bar first moves";
  // One step up from 700 would be 697, still outside, so the first move pulls the bar to the limit
  // of 568.
  hold("arrowUp", 1);
  EXPECT_DOUBLE_EQ(barY(), 568);
}

TEST_F(KeyboardSettingsTest, EveryTouchEndBringsTheKeyboardBack) {
  enter("settings");
  const engine::TextFieldId field = native().keyboardFocus();
  // The three points are worked out before the first touch: a spot given by its coordinates, an
  // arrow and the bar itself.
  for (const engine::Point at : {engine::Point{300, 650}, centre("arrowDown"), centre("keyboardBar")}) {
    native().setKeyboardFocus(0);  // as the system does when the player closes the keyboard
    eng().input().touch(engine::TouchPhase::Began, at.x, at.y);
    // The start of a touch must not restore the focus; only its end does.
    EXPECT_EQ(native().keyboardFocus(), 0);
    // The finger slides 30 units, so the end counts even when the touch is no plain tap.
    eng().input().touch(engine::TouchPhase::Moved, at.x + 30, at.y);
    eng().input().touch(engine::TouchPhase::Ended, at.x + 30, at.y);
    EXPECT_EQ(native().keyboardFocus(), field) << at.x << "," << at.y;
  }
}

TEST_F(KeyboardSettingsTest, SaveAndMenuLeaveThroughTheLoaderWithoutTheKeyboard) {
  for (const char* button : {"saveButton", "menuButton"}) {
    enter("settings");
    const engine::TextFieldId field = native().keyboardFocus();
    hold("arrowDown", 2);
    // A value the bar's limits never allow, so a write made while leaving would show up below.
    store("keybord_height", 1);  // the save button stores nothing of its own
    const engine::Point at = centre(button);
    eng().input().tap(at.x, at.y);
    // Checked before another frame runs: the tap itself must drop the keyboard and remove the bar.
    EXPECT_EQ(native().keyboardFocus(), 0) << button;
    EXPECT_FALSE(named("keyboardBar")) << button;
    advance(40);
    EXPECT_EQ(current(), "menu") << button;
    EXPECT_FALSE(eng().scenes().find("settings"));
    EXPECT_FALSE(native().textField(field)) << "the hidden field goes with the scene";
    EXPECT_EQ(stored("keybord_height"), 1);
    // Further frames show that nothing left over from the scene takes the focus back.
    frames(5);
    EXPECT_EQ(native().keyboardFocus(), 0);
  }
}

}  // namespace
}  // namespace vandrel::legacy
