/*
 * Plays the free-coins game by dragging its top note and checks the stored balance, the counter
 * and where the note comes to rest. The setup puts 1000 coins in the store and measures the note's
 * centre while it lies at rest; the pulls start from that centre, so they hit the note only once
 * it is back in its place. A payment goes straight into the stored balance, while the counter
 * belongs to one opening of the game and starts again from zero.
 */
#include "shell/ui/banknote_game.h"

#include <gtest/gtest.h>

#include "shell/ui/market.h"
#include "tests/worldmap/world_fixture.h"

namespace vandrel {
namespace {

using engine::TouchPhase;

class BanknoteTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    store("balance", 1000);
    screen = eng().display().newGroup(nullptr);
    game().market().game(screen);
    // A fatal failure during set-up keeps the test body from running, so the tests may use the
    // note without checking it again.
    engine::Node* n = named("topNote");
    ASSERT_TRUE(n);
    const engine::Bounds b = n->contentBounds();
    noteX = (b.xMin + b.xMax) / 2;
    noteY = (b.yMin + b.yMax) / 2;
  }
  // The top note's own y, in the window's coordinates.
  double noteRestOffset() { return named("topNote")->y; }
  // Pulls the top note up by dy units and lets go (or cancels), then lets it settle.
  void pull(double dy, TouchPhase last = TouchPhase::Ended) {
    eng().input().touch(TouchPhase::Began, noteX, noteY);
    eng().input().touch(TouchPhase::Moved, noteX, noteY - dy / 2);
    eng().input().touch(TouchPhase::Moved, noteX, noteY - dy);
    eng().input().touch(last, noteX, noteY - dy);
    // 50 ms outlasts the note's 20 ms fade, so the next pull finds it at noteX, noteY again.
    advance(50);
  }
  engine::Group* screen = nullptr;
  double noteX = 0, noteY = 0;
};

TEST_F(BanknoteTest, First34NotesPayThreeThenOne) {
  // 34 notes at 3 coins take the counter from 0 to 102 and the balance to 1102. The 35th adds just
  // 1, for 103 and 1103.
  for (int i = 0; i < 34; ++i) pull(300);
  EXPECT_EQ(stored("balance"), 1000 + 34 * 3);
  EXPECT_TRUE(findText("102"));
  pull(300);
  EXPECT_EQ(stored("balance"), 1000 + 34 * 3 + 1);
  EXPECT_TRUE(findText("103"));
  EXPECT_EQ(countTexts("103"), 2) << "the counter and its copy";
}

TEST_F(BanknoteTest, ThresholdIsStrictlyAbove250) {
  // Exactly 250 units is still too short and pays nothing; 251 pays 3. Both end at kNoteRestY, and
  // the alpha of 1 shows that the fade has been undone as well.
  pull(250);
  EXPECT_EQ(stored("balance"), 1000);
  EXPECT_DOUBLE_EQ(noteRestOffset(), kNoteRestY) << "slides back";
  pull(251);
  EXPECT_EQ(stored("balance"), 1003);
  EXPECT_DOUBLE_EQ(noteRestOffset(), kNoteRestY) << "put back after paying";
  EXPECT_DOUBLE_EQ(named("topNote")->alpha, 1);
}

TEST_F(BanknoteTest, APulledNoteTakesNoTouchWhileItFades) {
  // Let go high enough, then pull again at once, before the 20 ms fade has put it back.
  eng().input().touch(TouchPhase::Began, noteX, noteY);
  eng().input().touch(TouchPhase::Moved, noteX, noteY - 300);
  eng().input().touch(TouchPhase::Ended, noteX, noteY - 300);
  advance(5);
  // After 5 of the 20 ms the note is neither at rest nor gone, so its centre is measured afresh:
  // the second pull then surely lands on it. Were the fading note to take that touch, the balance
  // would be 1006 instead of 1003.
  const engine::Bounds b = named("topNote")->contentBounds();
  const double fadingY = (b.yMin + b.yMax) / 2;
  eng().input().touch(TouchPhase::Began, noteX, fadingY);
  eng().input().touch(TouchPhase::Moved, noteX, fadingY - 300);
  eng().input().touch(TouchPhase::Ended, noteX, fadingY - 300);
  advance(50);
  EXPECT_EQ(stored("balance"), 1003) << "one note, one payment";
  EXPECT_TRUE(findText("3"));
  pull(300);
  EXPECT_EQ(stored("balance"), 1006) << "back on the stack, it pays again";
}

TEST_F(BanknoteTest, NoteNeverGoesBelowItsRestAndFollowsAgain) {
  auto& in = eng().input();
  in.touch(TouchPhase::Began, noteX, noteY);
  // Only the vertical distance counts for y: 100 up gives kNoteRestY - 100, whatever the 40 units
  // sideways.
  in.touch(TouchPhase::Moved, noteX + 40, noteY - 100);
  EXPECT_DOUBLE_EQ(noteRestOffset(), kNoteRestY - 100);
  // 60 units below the start would put the note under its rest. Such a move is ignored, not
  // clamped: the note stays at kNoteRestY - 100 and does not drop to kNoteRestY.
  in.touch(TouchPhase::Moved, noteX, noteY + 60);
  EXPECT_DOUBLE_EQ(noteRestOffset(), kNoteRestY - 100) << "stops at its last place above the rest";
  // The distance is taken from where the touch began, not from the previous move, so an ignored
  // move leaves no error behind: 260 up gives kNoteRestY - 260, enough to pay.
  in.touch(TouchPhase::Moved, noteX, noteY - 260);
  EXPECT_DOUBLE_EQ(noteRestOffset(), kNoteRestY - 260);
  in.touch(TouchPhase::Ended, noteX, noteY - 260);
  advance(50);
  EXPECT_EQ(stored("balance"), 1003);
}

TEST_F(BanknoteTest, CancelledTouchPaysLikeARelease) {
  pull(300, TouchPhase::Cancelled);
  EXPECT_EQ(stored("balance"), 1003);
}

TEST_F(BanknoteTest, TouchFromElsewhereDoesNothing) {
  auto& in = eng().input();
  in.touch(TouchPhase::Began, noteX - 340, noteY - 200);  // the faded block
  // Passing over the note does not pick it up: a touch that began elsewhere can't move it, even
  // though this one goes on to travel 300 units up from the note's centre.
  in.touch(TouchPhase::Moved, noteX, noteY);
  in.touch(TouchPhase::Moved, noteX, noteY - 300);
  in.touch(TouchPhase::Ended, noteX, noteY - 300);
  advance(50);
  EXPECT_DOUBLE_EQ(noteRestOffset(), kNoteRestY);
  EXPECT_EQ(stored("balance"), 1000);
}

TEST_F(BanknoteTest, ReopeningStartsTheCounterAtZero) {
  pull(300);
  pull(300);
  tapImage("close-btn");
  EXPECT_FALSE(findImage("banknote@"));
  // Two notes made 6 coins. Opening the game again clears the counter, but the 1006 in the store
  // stays.
  game().market().game(screen);
  EXPECT_TRUE(findText("0"));
  EXPECT_FALSE(findText("6"));
  EXPECT_EQ(stored("balance"), 1006);
}

}  // namespace
}  // namespace vandrel
