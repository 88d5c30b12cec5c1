/*
 * Sets text and rectangle fills from 0 to 255 channels or from hex text. The public overloads
 * forward to two helpers working on the common Node, so both kinds of node follow the same rules,
 * and every fill set here is opaque.
 */
#include "shell/ui/colors.h"

#include <string>

#include "engine/core/hex_digit.h"
#include "engine/display/display.h"

namespace vandrel {

namespace {

void fill255(engine::Node& node, double r, double g, double b) {
  node.setFillColor(r / 255, g / 255, b / 255, 1);
}

bool fillHex(engine::Node& node, std::string_view hex) {
  auto c = parseHexColor(hex);
  if (!c) {
    // The node keeps its earlier fill when the text cannot be parsed.
    node.display().console().line("hexColor: not a six-digit colour: \"" + std::string(hex) +
                                  "\"");
    return false;
  }
  node.setFillColor(*c);
  return true;
}

}  // namespace

std::optional<engine::Color> parseHexColor(std::string_view hex) {
  std::string digits;
  // Drops '#' wherever it stands, so "#ff8000" and "ff8000" are equal.
  for (char c : hex)
    if (c != '#') digits.push_back(c);
  if (digits.size() != 6) return std::nullopt;
  double parts[3];
  for (int i = 0; i < 3; ++i) {
    int hi = engine::hexDigitValue(digits[2 * i]), lo = engine::hexDigitValue(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502.
    parts[i] = (hi * 16 + lo) / 255.0;
  }
  return engine::Color{parts[0], parts[1], parts[2], 1};
}

void setColor(engine::Text& text, double r, double g, double b) { fill255(text, r, g, b); }
void setRGBColor(engine::Text& text, double r, double g, double b) { fill255(text, r, g, b); }
bool hexColor(engine::Text& text, std::string_view hex) { return fillHex(text, hex); }
bool setHexColor(engine::Text& text, std::string_view hex) { return fillHex(text, hex); }

// The fourth number is accepted but not used.
void setColor(engine::Rect& rect, double r, double g, double b, double) { fill255(rect, r, g, b); }
bool hexColor(engine::Rect& rect, std::string_view hex) { return fillHex(rect, hex); }

}  // namespace vandrel
