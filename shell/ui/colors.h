#pragma once
// Colours for texts and rectangles given as 0..255 components or six-digit hex strings.
// The engine's fill takes 0..1, so everything here divides by 255 before handing on.
#include <optional>
#include <string_view>

#include "engine/display/geometry.h"
#include "engine/display/node.h"
#include "engine/display/text.h"

namespace vandrel {

// "#FFCB0D", "ffcb0d": every '#' is dropped, then exactly six hex digits. Nothing otherwise.
std::optional<engine::Color> parseHexColor(std::string_view hex);

// Texts.
void setColor(engine::Text& text, double r, double g, double b);
void setRGBColor(engine::Text& text, double r, double g, double b);
// False (colour unchanged, one console line) when the string is no six-digit colour.
bool hexColor(engine::Text& text, std::string_view hex);
bool setHexColor(engine::Text& text, std::string_view hex);

// Rectangles; a fourth component is accepted and ignored, as callers pass one.
void setColor(engine::Rect& rect, double r, double g, double b, double ignored = 1);
bool hexColor(engine::Rect& rect, std::string_view hex);

}  // namespace vandrel
