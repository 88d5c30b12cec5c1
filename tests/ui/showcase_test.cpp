// A headless scene that shows the pieces of this module together and keeps a screenshot of it
// (build/screenshots/ui_showcase.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/render/filters.h"
#include "shell/ui/art_sheets.h"
#include "shell/ui/gildrook.h"
#include "shell/ui/hue_filter.h"

namespace {

constexpr const char* kFont = "PTSansCaptionBold";

class ShowcaseTest : public ::testing::Test {
 protected:
  // The filter is registered before a picture asks for it by name. Console output is collected so
  // that the test can require silence at the end.
  ShowcaseTest() {
    vandrel::registerHueTest(eng.filters());
    eng.console().setSink([this](const std::string& s) { console.push_back(s); });
  }
  engine::Engine eng{{.screenWidth = 1366, .screenHeight = 768}};
  engine::Display& d = eng.display();
  vandrel::ArtSheets sheets = vandrel::makeArtSheets(d.screen().artSuffix());
  std::vector<std::string> console;

  // The anchor at 0 makes x the left edge of the text instead of its centre.
  engine::Text* label(double x, double y, const std::string& s) {
    engine::Text* t = d.newText(nullptr, {.text = s, .font = kFont, .fontSize = 16, .x = x, .y = y});
    t->anchorX = 0;
    vandrel::hexColor(*t, "#D8E0F0");
    vandrel::addShadow(*t, 2, 2, kFont, 0, 0, 0, 0.5);
    return t;
  }

  // Every sequence of a table, side by side, each sprite scaled to fit a row.
  void spriteRow(double x, double y, double scale,
                 const std::shared_ptr<const engine::ImageSheet>& sheet,
                 const std::vector<engine::SpriteSequence>& seqs, double gap) {
    // Makes one sprite per sequence and moves x on by the scaled width plus the gap. For the
    // auction buttons that is 685 * 0.4 + 10 = 284, so they start at 20, 304 and 588. x is a copy,
    // so the caller's value does not move.
    for (const auto& seq : seqs) {
      engine::Sprite* s = d.newSprite(nullptr, sheet, seqs);
      s->setSequence(seq.name);
      s->anchorX = 0;
      s->anchorY = 0;
      s->xScale = s->yScale = scale;
      s->x = x;
      s->y = y;
      engine::Text* name = d.newText(nullptr, {.text = seq.name, .font = kFont, .fontSize = 13});
      name->anchorX = 0;
      name->anchorY = 0;
      name->x = x + 3;
      // height() is the unscaled size and has to be multiplied by the scale. A button of height
      // 101 at 0.4 ends 40.4 below y, and its name starts 1 unit under that.
      name->y = y + s->height() * scale + 1;
      vandrel::setColor(*name, 255, 230, 120);
      x += s->width() * scale + gap;
    }
  }
};

TEST_F(ShowcaseTest, TextBlockAtlasesAndHueFilterOnOneScreen) {
  // Placed by its centre, half of 1366 and half of 768, so it covers the screen. It is made first
  // and therefore lies beneath everything added later.
  engine::Rect* bg = d.newRect(nullptr, 683, 384, 1366, 768);
  vandrel::hexColor(*bg, "#1E2533");

  // A centred block with a highlighted placeholder and shadows.
  engine::Group* block = d.newGroup();
  vandrel::TextStyle style{.font = kFont, .size = 28, .color = {1, 1, 1, 1},
                           .replacecolor = engine::Color{1, 0.8, 0.05, 1},
                           .shadow = vandrel::ShadowColor{0, 0, 0, 1},
                           .replaceshadow = vandrel::ShadowColor{120, 40, 0, 1},
                           .width = 620, .wordspacing = 8, .lineheight = 34, .align = "center"};
  vandrel::WordList words;
  vandrel::textBreaker("Вы выиграли контейнер за ##1 монет! Эксперт оценил находку в ##2, "
                       "а ##2 стоит проверить ещё раз.",
                       words, *block, style, vandrel::Replacements{{"##1", "1 250"}, {"##2", "4 800"}});
  engine::Bounds b = block->contentBounds();
  // Centres the block by its wrapping width, not by the words in it: (1366 - 620) / 2 = 373.
  block->x = (d.contentWidth() - style.width) / 2;
  block->y = 20;
  ASSERT_GE(words.size(), 10u);
  // Words count from 0. A replacement stays one word even with a space in it, so "1 250" takes a
  // single place and does not shift the later indices.
  EXPECT_EQ(words[4]->text(), "1 250");
  EXPECT_EQ(words[4]->fillColor(), *style.replacecolor);
  EXPECT_EQ(words[10]->text(), "##2,");  // punctuation attached: left as it is
  EXPECT_EQ(words[12]->text(), "4 800");
  // Taller than one line height, so the sentence did wrap within 620 units.
  EXPECT_GT(b.height(), style.lineheight);

  // Each atlas in every sequence.
  double y = 160;
  label(20, y - 12, "rate-items-bg");
  spriteRow(20, y, 0.4, sheets.imageSheetAuctionButtons, sheets.sequenceDataAuctionButtons, 10);
  label(900, y - 12, "condition-ind");
  spriteRow(900, y + 6, 1, sheets.imageSheetCondition, sheets.sequenceCondition, 12);
  y = 250;
  label(20, y - 12, "sklad-obj-blocks");
  spriteRow(20, y, 0.5, sheets.imageSheetQuality, sheets.sequenceQuality, 10);
  label(380, y - 12, "sklad-obj-blocks-square");
  spriteRow(380, y, 0.5, sheets.imageSheetQualitySmall, sheets.sequenceQualitySmall, 10);
  label(830, y - 12, "sklad-cat-bg");
  spriteRow(830, y, 0.5, sheets.imageSheetWHCat, sheets.sequenceWHCat, 10);

  // The same picture plain and under hueTest at three hues.
  const double hues[] = {-1, 60, 150, 270};
  std::vector<engine::Image*> pictures;
  // The centres are 335 apart: 180, 515, 850 and 1185. The hue -1 marks the picture that gets no
  // effect, which serves as the reference.
  for (int i = 0; i < 4; ++i) {
    double cx = 180 + i * 335;
    engine::Image* img = d.newImageRect(nullptr, "images/cont-empty@2x.png", 216, 228);
    img->x = cx;
    img->y = 520;
    if (hues[i] >= 0) {
      img->setFillEffect(vandrel::kHueTestEffect);
      img->setEffectParam("intensity", hues[i]);
    }
    // Kept in the order of the hues, since the letters in seen are read by position below.
    pictures.push_back(img);
    label(cx - 100, 650, hues[i] < 0 ? "без фильтра" : "hueTest " + std::to_string(int(hues[i])));
  }

  // The directory has to exist before the screenshot is written. An existing one is no error.
  std::filesystem::create_directories(VANDREL_BINARY_DIR "/screenshots");
  const std::string png = VANDREL_BINARY_DIR "/screenshots/ui_showcase.png";
  ASSERT_TRUE(eng.screenshot(png));
  EXPECT_TRUE(std::filesystem::exists(png));
  // The message is evaluated only when the check fails, that is, when there is a first line to
  // show.
  EXPECT_TRUE(console.empty()) << console.front();

  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(eng.renderer().capture(rgba, w, h));
  // The samples below use content coordinates directly as pixel coordinates, which needs a
  // captured picture exactly as wide as the content.
  ASSERT_EQ(w, 1366);
  // The container's back wall: red plain, and its hue turned back by 60, 150 and 270 degrees.
  auto dominant = [&](double x, double yy) {
    // Rows follow each other with 4 bytes per pixel. The point 180, 490 starts at (490 * 1366 +
    // 180) * 4 = 2678080.
    size_t i = (size_t(yy) * size_t(w) + size_t(x)) * 4;
    int r = rgba[i], g = rgba[i + 1], bl = rgba[i + 2];
    // On a tie red wins over the others, and green over blue.
    return r >= g && r >= bl ? 'r' : g >= bl ? 'g' : 'b';
  };
  std::string seen;
  // Samples 30 units above each picture's centre, at y = 490, where the back wall is visible.
  for (engine::Image* img : pictures) seen += dominant(img->x, img->y - 30);
  // 0 -> red; -60 -> magenta (red and blue); -150 -> blue-cyan; -270 = +90 -> green-yellow.
  EXPECT_EQ(seen[0], 'r');
  // seen[1] is not checked by itself: magenta has both red and blue, so a small rounding
  // difference could decide its letter.
  EXPECT_EQ(seen[2], 'b');
  EXPECT_EQ(seen[3], 'g');
  EXPECT_NE(seen, "rrrr");
}

}  // namespace
