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

// The ink of the one text on a black screen, in the columns from left up to right.
Ink screenInk(Engine& eng, int left = 0, int right = 1 << 30) {
  eng.render();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(eng.renderer().capture(px, w, h));
  Ink ink;
  for (int y = 0; y < h; ++y) {
    for (int x = std::max(left, 0); x < std::min(right, w); ++x) {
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

std::string repeated(const char* piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A text far longer than a screen (a name or title from outside) is drawn as far as a screen
// can show it, and its texture, and with it the memory, stays bounded. Of one line longer than
// the bound the part at its alignment shows: its start, its middle or its end. The lines are of
// dashes with a run of tall W's where the screen should show them, and the middle is the middle
// in pixels (the run starts well before the middle letter).
TEST(TextDrawing, AHugeTextIsDrawnOnlyAsFarAsAScreenShows) {
  const std::string words = repeated("ЖЖЖЖ ", 1500);
  struct HugeCase {
    const char* what;
    std::string text;
    double width;
    TextAlign align;
    double x, anchorX;
    bool tallAcross;  // the W's fill what shows
  } cases[] = {
      {"one line from the left", repeated("W", 300) + repeated("-", 3000), 0, TextAlign::Left, 10, 0, true},
      {"one line about the middle", repeated("-", 1000) + repeated("W", 1000) + repeated("-", 2500), 0,
       TextAlign::Center, 910, 0.5, true},
      {"one line to the right", repeated("-", 3000) + repeated("W", 300), 0, TextAlign::Right, 1810, 1, true},
      {"many lines", words, 600, TextAlign::Left, 10, 0, false},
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
    const double scale = eng.display().screen().scale;
    if (!c.tallAcross) {
      // What a screen can show of it is drawn: from its start down to the screen's bottom.
      EXPECT_NEAR(shown.left, c.x * scale, 3 * scale);
      EXPECT_GE(shown.right, (c.x + c.width / 2) * scale);
      EXPECT_GE(shown.bottom, 1060);
      continue;
    }
    // From the text's own edge, or across the whole screen.
    if (c.anchorX == 0) {
      EXPECT_NEAR(shown.left, c.x * scale, 3 * scale);
    } else {
      EXPECT_LE(shown.left, 10);
    }
    if (c.anchorX == 1) {
      EXPECT_NEAR(shown.right, c.x * scale, 3 * scale);
    } else {
      EXPECT_GE(shown.right, 2550);
    }
    // Every stretch of what shows is as tall as a W, none as low as a dash.
    TTF_Font* font = eng.fonts().font("default", static_cast<int>(std::lround(48 * scale)));
    ASSERT_NE(font, nullptr);
    const int tall = fontInk(font, "W").top, low = fontInk(font, "-").top;
    ASSERT_GT(low - tall, 10);
    const int top = static_cast<int>(std::lround(100 * scale));
    for (int band = 0; band < 8; ++band) {
      const int from = shown.left + (shown.width() - 200) * band / 7;
      Ink part = screenInk(eng, from, from + 200);
      EXPECT_LE(part.top, top + (tall + low) / 2) << "dashes about x = " << from;
    }
  }
}
