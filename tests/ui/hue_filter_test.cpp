/*
 * Checks the hue filter on small pixel buffers with known colours, then through the filter
 * registry, and finally the choice between it and the built-in hue filter by device. Buffers hold
 * straight colour in bytes, while the single-pixel function takes colour premultiplied by alpha.
 * Comparisons mostly allow a difference of 1 per byte for rounding on the way there and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/render/filters.h"
#include "shell/ui/hue_filter.h"

namespace {

// A row of 8 pixels, 4 bytes each in the order red, green, blue, alpha. It is built anew on each
// call, so a test can filter one copy and compare it with another.
engine::PixelBuffer samplePixels() {
  // Saturated, pale, grey, dark, half and fully transparent pixels.
  return {8, 1, {255, 0,   0,   255, 20,  200, 90,  255, 128, 128, 128, 255, 10,  5,  40,  255,
                 250, 220, 180, 255, 0,   0,   255, 128, 200, 10,  10,  0,   255, 255, 0,  1}};
}

void expectNear(const engine::PixelBuffer& a, const engine::PixelBuffer& b, int tolerance) {
  // Equal sizes are required first, because the loop reads b with indices taken from a.
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  for (size_t i = 0; i < a.rgba.size(); ++i)
    EXPECT_LE(std::abs(int(a.rgba[i]) - int(b.rgba[i])), tolerance) << "byte " << i;
}

TEST(HueTestFilter, ZeroAndFullTurnLeavePixelsUnchanged) {
  for (double intensity : {0.0, 360.0}) {
    SCOPED_TRACE(intensity);
    engine::PixelBuffer px = samplePixels();
    vandrel::hueTest(px, intensity);
    expectNear(px, samplePixels(), 1);
  }
}

TEST(HueTestFilter, TurnsTheHueBackByTheIntensity) {
  engine::PixelBuffer px{3, 1, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128}};
  // Turning back by 120 degrees takes red from hue 0 to 240, which is blue.
  vandrel::hueTest(px, 120);
  // Red -> blue, green -> red, blue -> green; alpha kept.
  expectNear(px, {3, 1, {0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 128}}, 1);
}

TEST(HueTestFilter, TransparentPixelsAreNeverDivided) {
  // Going from premultiplied to straight colour divides by alpha, and 0 / 0 would give NaN.
  vandrel::PremultipliedPixel clear{0, 0, 0, 0};
  auto out = vandrel::hueTestPixel(clear, 90);
  EXPECT_FALSE(std::isnan(out.r));
  EXPECT_EQ(out.r, 0);
  EXPECT_EQ(out.a, 0);
  // Straight colour under alpha 0 stays as it was.
  engine::PixelBuffer px{1, 1, {200, 10, 10, 0}};
  vandrel::hueTest(px, 90);
  EXPECT_EQ(px.rgba, (std::vector<uint8_t>{200, 10, 10, 0}));
}

TEST(HueTestFilter, WithoutHighPrecisionTheHueStays) {
  // Full red at alpha 0.5, premultiplied: 1 * 0.5 = 0.5. With the last argument false the pixel
  // comes back with its hue unturned.
  vandrel::PremultipliedPixel red{0.5, 0, 0, 0.5};
  auto out = vandrel::hueTestPixel(red, 120, false);
  EXPECT_EQ(out.r, 0.5);
  EXPECT_EQ(out.b, 0);
}

TEST(HueTestFilter, RegisteredAsACustomFilterWithItsIntensity) {
  engine::FilterRegistry filters;
  vandrel::registerHueTest(filters);
  const engine::FilterFn* fn = filters.find(vandrel::kHueTestEffect);
  ASSERT_NE(fn, nullptr);
  engine::PixelBuffer px{1, 1, {255, 0, 0, 255}};
  (*fn)(px, engine::FillEffect{vandrel::kHueTestEffect, {}});  // default 0
  EXPECT_EQ(px.rgba, (std::vector<uint8_t>{255, 0, 0, 255}));
  (*fn)(px, engine::FillEffect{vandrel::kHueTestEffect, {{"intensity", 240}}});
  // The pixel is still red after the call with the default. Red turned back by 240 lands on hue
  // 120, green.
  expectNear(px, {1, 1, {0, 255, 0, 255}}, 1);
}

// The model number decides, so "iPhone" without one and an empty name get the built-in filter, as
// do the listed devices outside the matching models.
TEST(HueTint, DeviceChoosesTheFilter) {
  struct Case {
    const char* arch;
    bool hueTest;
  };
  engine::Engine eng;
  for (auto c : {Case{"iPhone7,2", true}, Case{"iPhone8,1", true}, Case{"iPad5,3", true},
                 Case{"iPhone9,1", false}, Case{"iPad4,1", false}, Case{"x86_64", false},
                 Case{"", false}, Case{"iPhone", false}}) {
    SCOPED_TRACE(c.arch);
    EXPECT_EQ(vandrel::usesHueTest(c.arch), c.hueTest);
    engine::Image* img = eng.display().newImageRect(nullptr, "images/none.png", 10, 10);
    vandrel::setHueTint(*img, 75, c.arch);
    ASSERT_NE(img->fillEffect(), nullptr);
    EXPECT_EQ(img->fillEffect()->name, c.hueTest ? vandrel::kHueTestEffect : "filter.hue");
    // The two filters name their parameter differently, but the tint value 75 is passed on
    // unchanged to either.
    EXPECT_EQ(img->fillEffect()->param(c.hueTest ? "intensity" : "angle"), 75);
  }
}

}  // namespace
