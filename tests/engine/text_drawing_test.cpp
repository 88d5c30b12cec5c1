// Texts on the screen against the same lines drawn by the font alone: no ink is cut off at a
// screen's scale, and letters that reach above the font's ascent keep the baseline.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/text/font_library.h"
#include "support/peak_memory.h"

using namespace engine;

namespace {

// Columns and rows that hold any ink; empty (right < left) when none do.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  void add(int x, int y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

// The ink of the one text on a black screen.
Ink screenInk(Engine& eng) {
  eng.render();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(eng.renderer().capture(px, w, h));
  Ink ink;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (px[(size_t(y) * w + x) * 4] > 0) ink.add(x, y);
    }
  }
  return ink;
}

// The ink of a line as the font draws it on a canvas of its own, as wide as it needs.
Ink fontInk(TTF_Font* font, const std::string& line) {
  Ink ink;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
  if (!s) return ink;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] > 0) ink.add(x, y);
    }
  }
  SDL_FreeSurface(rgba);
  return ink;
}

struct Case {
  const char* font;
  double size;
  const char* text;
  TextAlign align;
};

}  // namespace

// At 2560 x 1080 a unit is 1.40625 pixels; the font's hinting sets these lines wider than
// their width measured at the content size, times the scale.
TEST(TextDrawing, NoInkIsCutAtAScreensScale) {
  Engine eng({.screenWidth = 2560, .screenHeight = 1080});
  const double scale = eng.display().screen().scale;
  const Case cases[] = {
      {"default", 48, "Команда геймдизайна Vandrel", TextAlign::Left},
      {"BebasNeueRegular", 48, "ALL ##1 OF THE STORAGE ARE TAKEN.", TextAlign::Left},
      {"PTSansBold", 48, "ОТКРОЙТЕ КОНТЕЙНЕР", TextAlign::Center},
      {"PTSansCaptionBold", 12, "Энергия восстановлена! Пора на аукцион.", TextAlign::Right},
  };
  Text* t = eng.display().newText(nullptr, {.text = "", .x = 900, .y = 400});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    t->setFont(c.font);
    t->setFontSize(c.size);
    t->setAlign(c.align);
    t->setText(c.text);
    TTF_Font* font = eng.fonts().font(c.font, static_cast<int>(std::lround(c.size * scale)));
    ASSERT_NE(font, nullptr);
    Ink whole = fontInk(font, c.text);
    // The case still shows the fault: the ink is wider than the measured box at this scale.
    ASSERT_GT(whole.right + 1, static_cast<int>(std::ceil(t->width() * scale)));
    Ink shown = screenInk(eng);
    EXPECT_NEAR(shown.width(), whole.width(), 1);
  }
}

// Bebas Neue's Й, й and Ё reach above the font's ascent. Words of a sentence are texts of their
// own side by side, so each letter is drawn alone here and compared with its plain neighbour.
TEST(TextDrawing, LettersAboveTheAscentKeepTheBaseline) {
  for (auto [w, h] : {std::pair{1366, 768}, std::pair{2560, 1080}}) {
    Engine eng({.screenWidth = w, .screenHeight = h});
    Text* t = eng.display().newText(nullptr, {.font = "BebasNeueBold", .fontSize = 36, .x = 600, .y = 300});
    auto inkOf = [&](const char* s) {
      t->setText(s);
      return screenInk(eng);
    };
    for (auto [tall, plain] : {std::pair{"Й", "И"}, std::pair{"й", "и"}, std::pair{"Ё", "Е"}}) {
      SCOPED_TRACE(std::to_string(w) + " " + tall);
      Ink a = inkOf(tall), b = inkOf(plain);
      EXPECT_NEAR(a.bottom, b.bottom, 1);
      EXPECT_LT(a.top, b.top - 2);  // the mark above is drawn, not cut off
    }
    // In one line they share the baseline too.
    Ink both = inkOf("ИЙ"), alone = inkOf("ИИ");
    EXPECT_NEAR(both.bottom, alone.bottom, 1);
  }
}

// A text far longer than a screen (a name or title from outside) is drawn as far as a screen
// can show it, and its texture, and with it the memory, stays bounded.
TEST(TextDrawing, AHugeTextIsDrawnOnlyAsFarAsAScreenShows) {
  std::string words;
  for (int i = 0; i < 1500; ++i) words += "ЖЖЖЖ ";
  struct HugeCase {
    const char* what;
    std::string text;
    double width;
    TextAlign align;
    double x, anchorX;
  } cases[] = {
      {"one line from the left", std::string(4000, 'W'), 0, TextAlign::Left, 10, 0},
      {"one line about the middle", std::string(4000, 'W'), 0, TextAlign::Center, 910, 0.5},
      {"many lines", words, 600, TextAlign::Left, 10, 0},
  };
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Engine eng({.screenWidth = 2560, .screenHeight = 1080});
    eng.render();  // the renderer's own first frame
    Text* t = eng.display().newText(nullptr, {.text = c.text, .fontSize = 48, .width = c.width, .align = c.align, .x = c.x, .y = 100});
    t->anchorX = c.anchorX;
    t->anchorY = 0;
    Ink shown;
    const auto growth = testing_support::peakGrowthMib([&] { shown = screenInk(eng); });
    if (growth) {
      EXPECT_LT(*growth, 64) << "MiB";
    }
    // What a screen can show of it is drawn: from its start, or across the whole width.
    const double scale = eng.display().screen().scale;
    EXPECT_NEAR(shown.left, c.anchorX == 0 ? c.x * scale : 0, 3 * scale);
    EXPECT_GE(shown.right, c.width > 0 ? (c.x + c.width / 2) * scale : 2550);
    EXPECT_GE(shown.bottom, c.width > 0 ? 1060 : 100 * scale + 30);
  }
}
