#pragma once
// The game's own hue-shift fill filter "hueTest" (parameter `intensity`, degrees 0..360): each
// pixel goes through HSV and comes back with its hue turned back by that many degrees. Some
// devices tint with it instead of the platform's hue filter.
#include <string>
#include <string_view>

#include "engine/display/node.h"
#include "engine/render/filters.h"

namespace vandrel {

inline constexpr const char* kHueTestEffect = "filter.custom.hueTest";

// One pixel, components 0..1 with red, green and blue premultiplied by alpha. Without
// high-precision support the colour comes back as it went in; so does a transparent pixel,
// which is never divided by its alpha.
struct PremultipliedPixel {
  double r = 0, g = 0, b = 0, a = 0;
};
PremultipliedPixel hueTestPixel(PremultipliedPixel px, double intensity, bool highPrecision = true);

// The filter over a straight-alpha buffer, as the renderer hands it over.
void hueTest(engine::PixelBuffer& px, double intensity);

// Registers "hueTest" (category "filter") with the graphics layer.
void registerHueTest(engine::FilterRegistry& filters);

// Devices whose architecture name begins with "iPhone7", "iPhone8" or "iPad5" tint with hueTest.
bool usesHueTest(std::string_view architecture);

// Tints a picture by hue degrees: hueTest with that intensity, or the platform's hue filter
// with that angle, by the device.
void setHueTint(engine::Node& node, double hue, std::string_view architecture);
// Tints with the platform's hue filter on every device (the auction board's small icons).
void setPlatformHueTint(engine::Node& node, double hue);

}  // namespace vandrel
