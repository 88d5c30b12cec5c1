/*
 * Shifts hue by taking pixels through HSV and back, and chooses which hue effect a node is given.
 * hueTest walks a straight-alpha buffer in place, premultiplies each pixel for hueTestPixel and
 * divides the alpha out again. registerHueTest puts that pass behind a fill effect, and setHueTint
 * picks between it and the platform's effect by architecture name.
 */
#include "shell/ui/hue_filter.h"

#include <algorithm>
#include <cmath>

namespace vandrel {

namespace {

// Keeps the divisions in toHsv finite: grey has d = 0 and black has v = 0. Their numerators are 0
// as well, so hue and saturation come out as 0.
constexpr double kEps = 1e-10;

struct Hsv {
  double h, s, v;  // hue as a fraction of a turn
};

Hsv toHsv(double r, double g, double b) {
  double v = std::max({r, g, b});
  double d = v - std::min({r, g, b});
  double h = 0;
  if (v == r) {
    h = (g - b) / (6 * d + kEps);
  } else if (v == g) {
    h = 1.0 / 3 + (b - r) / (6 * d + kEps);
  } else {
    h = 2.0 / 3 + (r - g) / (6 * d + kEps);
  }
  // The red branch can go below 0, and floor brings it back into one turn: (1, 0, 0.5) gives about
  // -0.083, which becomes 0.917.
  return {std::abs(h - std::floor(h)), d / (v + kEps), v};
}

void fromHsv(Hsv c, double& r, double& g, double& b) {
  double h = c.h - std::floor(c.h);  // modulo one turn
  auto channel = [&](double offset) {
    // For pure red (h = 0, s = 1) the red channel has k = 3 and gets the full v, while green and
    // blue have k = 1 and get 0.
    double k = std::abs((h + offset - std::floor(h + offset)) * 6 - 3);
    return c.v * (1 - c.s + c.s * std::clamp(k - 1, 0.0, 1.0));
  };
  r = channel(0);
  g = channel(2.0 / 3);
  b = channel(1.0 / 3);
}

}  // namespace

PremultipliedPixel hueTestPixel(PremultipliedPixel px, double intensity, bool highPrecision) {
  if (!highPrecision || px.a <= 0) return px;
  Hsv c = toHsv(px.r / px.a, px.g / px.a, px.b / px.a);
  // An intensity of 90 takes a quarter turn off. The result may be negative, as fromHsv wraps it.
  c.h += intensity / -360;
  double r, g, b;
  fromHsv(c, r, g, b);
  return {r * px.a, g * px.a, b * px.a, px.a};
}

void hueTest(engine::PixelBuffer& px, double intensity) {
  intensity = std::clamp(intensity, 0.0, 360.0);
  auto toByte = [](double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
  };
  // Pictures are mostly runs of one colour: a pixel like the one before takes its result.
  uint8_t lastIn[4] = {0, 0, 0, 0}, lastOut[3] = {0, 0, 0};
  bool haveLast = false;
  for (size_t i = 0; i + 3 < px.rgba.size(); i += 4) {
    uint8_t* p = &px.rgba[i];
    if (p[3] == 0) continue;  // nothing to shift, and no division by 0
    if (haveLast && std::equal(p, p + 4, lastIn)) {
      std::copy(lastOut, lastOut + 3, p);
      continue;
    }
    // The input has to be saved before p is overwritten with the result, or the next pixel would
    // be compared with a shifted colour.
    std::copy(p, p + 4, lastIn);
    double a = p[3] / 255.0;
    PremultipliedPixel in{p[0] / 255.0 * a, p[1] / 255.0 * a, p[2] / 255.0 * a, a};
    PremultipliedPixel out = hueTestPixel(in, intensity);
    p[0] = toByte(out.r / a);
    p[1] = toByte(out.g / a);
    p[2] = toByte(out.b / a);
    std::copy(p, p + 3, lastOut);
    haveLast = true;
  }
}

void registerHueTest(engine::FilterRegistry& filters) {
  filters.registerFilter("filter", "hueTest", [](engine::PixelBuffer& px, const engine::FillEffect& e) {
    hueTest(px, e.param("intensity", 0));
  });
}

bool usesHueTest(std::string_view architecture) {
  for (std::string_view prefix : {"iPhone7", "iPhone8", "iPad5"})
    if (architecture.substr(0, prefix.size()) == prefix) return true;
  return false;
}

void setHueTint(engine::Node& node, double hue, std::string_view architecture) {
  if (usesHueTest(architecture)) {
    node.setFillEffect(kHueTestEffect);
    node.setEffectParam("intensity", hue);
  } else {
    setPlatformHueTint(node, hue);
  }
}

void setPlatformHueTint(engine::Node& node, double hue) {
  node.setFillEffect("filter.hue");
  node.setEffectParam("angle", hue);
}

}  // namespace vandrel
