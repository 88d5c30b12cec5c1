/*
 * Changes pixels in place and leaves alpha alone in both built-in filters. The registry maps full
 * effect names to functions; its constructor wraps hueRotate() and grayscale() in the common
 * signature, so find() knows them from the start.
 */
#include "engine/render/filters.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds, then clamps before narrowing: -3.2 becomes 0 instead of wrapping round to 253.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

void hueRotate(PixelBuffer& px, double degrees) {
  // The usual luminance-keeping hue rotation matrix.
  double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
  // Each row sums to 1 at every angle, so greys stay as they are; at 0 degrees this is the
  // identity.
  double m[9] = {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715,
                 0.072 - c * 0.072 + s * 0.928, 0.213 - c * 0.213 + s * 0.143,
                 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283,
                 0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715,
                 0.072 + c * 0.928 + s * 0.072};
  for (size_t i = 0; i + 3 < px.rgba.size(); i += 4) {
    // All three are read first, since each output channel needs the old values.
    double R = px.rgba[i], G = px.rgba[i + 1], B = px.rgba[i + 2];
    px.rgba[i] = clampByte(m[0] * R + m[1] * G + m[2] * B);
    px.rgba[i + 1] = clampByte(m[3] * R + m[4] * G + m[5] * B);
    px.rgba[i + 2] = clampByte(m[6] * R + m[7] * G + m[8] * B);
  }
}

void grayscale(PixelBuffer& px) {
  for (size_t i = 0; i + 3 < px.rgba.size(); i += 4) {
    uint8_t l = clampByte(0.299 * px.rgba[i] + 0.587 * px.rgba[i + 1] + 0.114 * px.rgba[i + 2]);
    px.rgba[i] = px.rgba[i + 1] = px.rgba[i + 2] = l;
  }
}

FilterRegistry::FilterRegistry() {
  filters_["filter.hue"] = [](PixelBuffer& px, const FillEffect& e) {
    hueRotate(px, e.param("angle"));
  };
  filters_["filter.grayscale"] = [](PixelBuffer& px, const FillEffect&) { grayscale(px); };
}

void FilterRegistry::registerFilter(const std::string& category, const std::string& name,
                                    FilterFn fn) {
  // "filter" and "glow" give "filter.custom.glow"; registering the same name again replaces the
  // function.
  filters_[category + ".custom." + name] = std::move(fn);
}

const FilterFn* FilterRegistry::find(const std::string& effectName) const {
  auto it = filters_.find(effectName);
  // Map entries do not move, so the pointer outlives later registrations.
  return it == filters_.end() ? nullptr : &it->second;
}

}  // namespace engine
