/*
 * Checks the packed art sheets, the named sequences that pick frames from them, and how the
 * running game sets both up. One table of atlas cases, built on pointers to ArtSheets members, is
 * applied to separately made ArtSheets objects, so the same expectations serve the plain and the
 * doubled art. The fixture tests then put sprites on a display and read back the frame that a
 * sequence or quality selects. The last two tests start a whole game in a temporary directory and
 * look at its filter, sheets and swipe tracker. The file checks read the build's resources
 * directory, so the pictures have to be built before these tests run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/ui/art_sheets.h"

namespace {

using vandrel::ArtSheets;

// One atlas with its expected geometry. The first two fields are pointers to members, so a case
// holds no sheet itself and can be applied to several ArtSheets objects with sheets.*c.atlas.
struct AtlasCase {
  const vandrel::AtlasDescription ArtSheets::*atlas;
  std::shared_ptr<const engine::ImageSheet> ArtSheets::*sheet;
  const char* name;
  double frameW, frameH, sheetW, sheetH;
  // Order matters: the name at position i must have frame index i + 1 and describe s.frames[i].
  std::vector<std::string> frames;
};

// The sizes are content units and stay the same for both art scales. Frame names stand in packing
// order, so a repacked atlas needs its names reordered here too.
std::vector<AtlasCase> atlasCases() {
  return {
      {&ArtSheets::auctionButtons, &ArtSheets::imageSheetAuctionButtons, "rate-items-bg", 685, 101,
       689, 311, {"rate-item-bg-def", "rate-item-bg-gold", "rate-item-bg-green"}},
      {&ArtSheets::condition, &ArtSheets::imageSheetCondition, "condition-ind", 83, 19, 88, 65,
       {"ind-green", "ind-red", "ind-yellow"}},
      {&ArtSheets::quality, &ArtSheets::imageSheetQuality, "sklad-obj-blocks", 154, 188, 470, 192,
       {"sklad-obj-block-new", "sklad-obj-block-old", "sklad-obj-block"}},
      {&ArtSheets::qualitySmall, &ArtSheets::imageSheetQualitySmall, "sklad-obj-blocks-square",
       155, 154, 316, 314,
       {"sklad-obj-block-square-def", "sklad-obj-block-square-green", "sklad-obj-block-square-new",
        "sklad-obj-block-square-old"}},
      {&ArtSheets::whCat, &ArtSheets::imageSheetWHCat, "sklad-cat-bg", 463, 77, 467, 160,
       {"sklad-cat-bg-current", "sklad-cat-bg-def"}},
  };
}

TEST(AtlasTest, FramesArePackedInsideTheirAtlasAndNamed) {
  ArtSheets sheets = vandrel::makeArtSheets("");
  for (const AtlasCase& c : atlasCases()) {
    SCOPED_TRACE(c.name);
    const vandrel::AtlasDescription& a = sheets.*c.atlas;
    const engine::ImageSheet& s = a.getSheet();
    EXPECT_EQ(a.atlasName(), c.name);
    EXPECT_EQ(s.sheetContentWidth, c.sheetW);
    EXPECT_EQ(s.sheetContentHeight, c.sheetH);
    // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(s.frames.size(), c.frames.size());
    for (size_t i = 0; i < c.frames.size(); ++i) {
      const engine::SheetFrame& f = s.frames[i];
      // Frame indices count from 1 while the vector counts from 0: "ind-red" is at position 1 and
      // has index 2.
      EXPECT_EQ(a.getFrameIndex(c.frames[i]), static_cast<int>(i) + 1);
      EXPECT_EQ(f.width, c.frameW);
      EXPECT_EQ(f.height, c.frameH);
      // Frames keep a margin of 2 units from the sheet's edges. For sklad-cat-bg the width leaves
      // nothing over: 2 + 463 + 2 = 467, the sheet's own width, so the upper bound has to allow
      // equality.
      EXPECT_GE(f.x, 2);
      EXPECT_GE(f.y, 2);
      EXPECT_LE(f.x + f.width + 2, c.sheetW);
      EXPECT_LE(f.y + f.height + 2, c.sheetH);
      for (size_t j = 0; j < i; ++j) {  // no two frames overlap
        const engine::SheetFrame& g = s.frames[j];
        // Two rectangles are apart when one ends before the other begins on at least one axis.
        // Shared edges count as apart.
        bool apart = f.x >= g.x + g.width || g.x >= f.x + f.width || f.y >= g.y + g.height ||
                     g.y >= f.y + f.height;
        EXPECT_TRUE(apart) << i << " and " << j;
      }
    }
    // An unknown name gives a result that tests false, which cannot be mistaken for a frame
    // because real indices start at 1.
    EXPECT_FALSE(a.getFrameIndex("missing"));
  }
  // The example the art follows: the first indicator at 2, 2 and the others below it.
  const auto& ind = sheets.condition.getSheet().frames;
  EXPECT_EQ(ind[0].x, 2);
  EXPECT_EQ(ind[0].y, 2);
  // 2 of margin + 19 of frame height + 2 of gap = 23.
  EXPECT_EQ(ind[1].y, 23);
  EXPECT_EQ(ind[2].x, 2);
}

// The widths 960 and 961 sit on either side of the switch: 960 still takes the plain art, 961 the
// "@2x" art. Frame positions must match in both, because they are content units and not pixels of
// the picture.
TEST(AtlasTest, SheetsPickTheArtScaleByTheScreenButKeepTheirRectangles) {
  ArtSheets small = vandrel::makeArtSheets(vandrel::graphicsX2For(960, 640));
  ArtSheets large = vandrel::makeArtSheets(vandrel::graphicsX2For(961, 640));
  for (const AtlasCase& c : atlasCases()) {
    SCOPED_TRACE(c.name);
    const engine::ImageSheet& a = *(small.*c.sheet);
    const engine::ImageSheet& b = *(large.*c.sheet);
    EXPECT_EQ(a.path, std::string("images/") + c.name + ".png");
    EXPECT_EQ(b.path, std::string("images/") + c.name + "@2x.png");
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t i = 0; i < a.frames.size(); ++i) {
      EXPECT_EQ(a.frames[i].x, b.frames[i].x);
      EXPECT_EQ(a.frames[i].y, b.frames[i].y);
    }
    // Both pictures are built, the larger one at twice the size.
    for (const engine::ImageSheet* s : {&a, &b}) {
      EXPECT_TRUE(std::filesystem::exists(std::string(VANDREL_BINARY_DIR "/resources/") + s->path))
          << s->path;
    }
  }
}

// Makes sprites on a real display with the doubled art. The engine is declared before the display
// reference, which is taken from it during construction.
class SequenceTest : public ::testing::Test {
 protected:
  engine::Engine eng{{.screenWidth = 1366, .screenHeight = 768,
                      .resourcesDir = VANDREL_BINARY_DIR "/resources"}};
  engine::Display& d = eng.display();
  ArtSheets sheets = vandrel::makeArtSheets("@2x");

  // Builds a new sprite for each question, so a sequence chosen earlier cannot show through. A
  // name missing from the table gives -1, which is no valid frame number.
  int frameFor(const std::shared_ptr<const engine::ImageSheet>& sheet,
               const std::vector<engine::SpriteSequence>& seqs, const std::string& name) {
    engine::Sprite* s = d.newSprite(nullptr, sheet, seqs);
    if (!s->setSequence(name)) return -1;
    return s->frame();
  }
};

TEST_F(SequenceTest, NamedSequencesShowTheirFrames) {
  // Sheet and sequence table are named separately, so a case has to pair the two that belong
  // together.
  struct Case {
    std::shared_ptr<const engine::ImageSheet> ArtSheets::*sheet;
    std::vector<engine::SpriteSequence> ArtSheets::*seqs;
    const char* name;
    int frame;
  };
  // Several names may share a frame: tall qualities "1" and "0" both show 3. The same quality can
  // also differ by table: "4" is frame 2 in the square one and has no sequence in the tall one,
  // hence -1.
  const Case cases[] = {
      {&ArtSheets::imageSheetAuctionButtons, &ArtSheets::sequenceDataAuctionButtons, "button1", 1},
      {&ArtSheets::imageSheetAuctionButtons, &ArtSheets::sequenceDataAuctionButtons, "button2", 2},
      {&ArtSheets::imageSheetAuctionButtons, &ArtSheets::sequenceDataAuctionButtons, "button3", 3},
      {&ArtSheets::imageSheetCondition, &ArtSheets::sequenceCondition, "good", 1},
      {&ArtSheets::imageSheetCondition, &ArtSheets::sequenceCondition, "bad", 2},
      {&ArtSheets::imageSheetCondition, &ArtSheets::sequenceCondition, "normal", 3},
      {&ArtSheets::imageSheetQuality, &ArtSheets::sequenceQuality, "2", 1},
      {&ArtSheets::imageSheetQuality, &ArtSheets::sequenceQuality, "3", 2},
      {&ArtSheets::imageSheetQuality, &ArtSheets::sequenceQuality, "1", 3},
      {&ArtSheets::imageSheetQuality, &ArtSheets::sequenceQuality, "0", 3},
      {&ArtSheets::imageSheetQuality, &ArtSheets::sequenceQuality, "4", -1},
      {&ArtSheets::imageSheetQualitySmall, &ArtSheets::sequenceQualitySmall, "1", 1},
      {&ArtSheets::imageSheetQualitySmall, &ArtSheets::sequenceQualitySmall, "4", 2},
      {&ArtSheets::imageSheetQualitySmall, &ArtSheets::sequenceQualitySmall, "2", 3},
      {&ArtSheets::imageSheetQualitySmall, &ArtSheets::sequenceQualitySmall, "0", 3},
      {&ArtSheets::imageSheetQualitySmall, &ArtSheets::sequenceQualitySmall, "3", 4},
      {&ArtSheets::imageSheetWHCat, &ArtSheets::sequenceWHCat, "normal", 2},
      {&ArtSheets::imageSheetWHCat, &ArtSheets::sequenceWHCat, "active", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frameFor(sheets.*c.sheet, sheets.*c.seqs, c.name), c.frame) << c.name;
  }
  // Each sequence is a still picture: one frame, with the same time and loop count throughout the
  // tables.
  for (auto* table : {&sheets.sequenceDataAuctionButtons, &sheets.sequenceCondition,
                      &sheets.sequenceQuality, &sheets.sequenceQualitySmall, &sheets.sequenceWHCat}) {
    for (const auto& seq : *table) {
      EXPECT_EQ(seq.frames.size(), 1u);
      EXPECT_EQ(seq.time, 500);
      EXPECT_EQ(seq.loopCount, 0);
    }
  }
  // The square table starts on quality 1.
  EXPECT_EQ(sheets.sequenceQualitySmall.front().name, "1");
}

// A quality without a sequence must still give a sprite with a picture, so newQualitySprite falls
// back to the frame of quality 1: 3 for tall, 1 for square. Quality 4 shows the difference, with
// its own frame 2 in the square table and the fallback 3 in the tall one.
TEST_F(SequenceTest, QualityFramesByShape) {
  using vandrel::QualityFrame;
  struct Case {
    QualityFrame shape;
    int quality, frame;
  };
  for (auto c : {Case{QualityFrame::Tall, 0, 3}, Case{QualityFrame::Square, 0, 3},
                 Case{QualityFrame::Tall, 2, 1}, Case{QualityFrame::Square, 3, 4},
                 Case{QualityFrame::Square, 4, 2},
                 // No sequence: the frame of quality 1 stays.
                 Case{QualityFrame::Tall, 4, 3}, Case{QualityFrame::Tall, 9, 3},
                 Case{QualityFrame::Square, 9, 1}}) {
    engine::Sprite* s = vandrel::newQualitySprite(d, nullptr, sheets, c.shape, c.quality);
    EXPECT_EQ(s->frame(), c.frame) << (c.shape == QualityFrame::Tall ? "tall " : "square ")
                                   << c.quality;
  }
  // A tall plain frame and a square "new" frame for quality 0: different pictures.
  auto* tall = vandrel::newQualitySprite(d, nullptr, sheets, QualityFrame::Tall, 0);
  auto* square = vandrel::newQualitySprite(d, nullptr, sheets, QualityFrame::Square, 0);
  // Both sprites are on frame 3, so the frame number cannot tell the sheets apart. The widths can:
  // 154 for tall, 155 for square.
  EXPECT_EQ(tall->width(), 154);
  EXPECT_EQ(square->width(), 155);
}

}  // namespace

#include "engine/render/filters.h"
#include "shell/ui/hue_filter.h"
#include "shell/ui/swipe_tracker.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

TEST(ArtSetupTest, StartUpRegistersTheFilterAndMakesTheSheetsForTheScreen) {
  // Runs one start-up for each side of the art switch, 960 wide for the plain pictures and 1366
  // for the doubled ones.
  for (auto [w, h, suffix] : {std::tuple{960, 640, ""}, std::tuple{1366, 768, "@2x"}}) {
    SCOPED_TRACE(w);
    testing_support::TempDir dir;
    // The directory is declared before the run, so it is destroyed after the game that uses it.
    testing_support::GameRun run(dir.path());
    ASSERT_TRUE(run.start({.screenWidth = w, .screenHeight = h}));
    EXPECT_NE(run.engine().filters().find(vandrel::kHueTestEffect), nullptr);
    const vandrel::ArtSheets& s = run.game().sheets();
    EXPECT_EQ(s.graphicsX2, suffix);
    EXPECT_EQ(s.imageSheetWHCat->path, std::string("images/sklad-cat-bg") + suffix + ".png");
    // A sprite on the shared sheet shows its frame at the frame's content size.
    engine::Sprite* tab = run.engine().display().newSprite(nullptr, s.imageSheetWHCat, s.sequenceWHCat);
    tab->setSequence("active");
    EXPECT_EQ(tab->frame(), 1);
    // Holds for both screens: doubled art changes the picture's resolution, not the sprite's size
    // in content units.
    EXPECT_EQ(tab->width(), 463);
    EXPECT_EQ(tab->height(), 77);
  }
}

TEST(ArtSetupTest, TheGamesSwipeTrackerWaitsUntilEnabled) {
  testing_support::TempDir dir;
  testing_support::GameRun run(dir.path());
  ASSERT_TRUE(run.start());
  vandrel::SwipeTracker& swipe = run.game().swipe();
  EXPECT_FALSE(swipe.attached());
  std::vector<std::string> seen;
  swipe.swipeEnable([&](const vandrel::SwipeEvent& e) { seen.push_back(e.direction); });
  // Whatever the scene shows takes no part: the swipe goes to the stage-wide listeners.
  auto& input = run.engine().input();
  input.block(&run.engine().display().sceneLayer());
  // Both events carry touch id 7, which makes them one gesture. It moves 1000 - 1300 = -300 across
  // and 0 down, enough for a swipe to the left at the default threshold.
  input.touch(engine::TouchPhase::Began, 1300, 700, 7);
  input.touch(engine::TouchPhase::Ended, 1000, 700, 7);
  // The report comes 50 ms after the finger lifts, so the clock has to pass that point before the
  // result is read.
  run.advance(60);
  // The callback refers to seen, which is declared after run and so destroyed before it. The
  // tracker is detached while seen still exists.
  swipe.swipeDisable();
  EXPECT_EQ(seen, (std::vector<std::string>{"left"}));
}

}  // namespace
