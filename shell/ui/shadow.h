#pragma once
// Drop shadows for texts: a plain copy of the text beneath it, offset and coloured.
#include <string>

#include "engine/display/text.h"

namespace vandrel {

// Makes the shadow in the text's parent (same string and font size, the given font, at the
// text's position plus dx/dy, same anchor, colour r/g/b 0..255 with alpha 0..1), then puts the
// shadow and the text on top of the parent so that the shadow lies directly beneath the text.
// width > 0 wraps the shadow to that width with the given alignment. The shadow is stored in
// text.shadow (a second call makes a second shadow; the older one stays on screen) and
// returned; null for a text without a parent.
engine::Text* addShadow(engine::Text& text, double dx, double dy, const std::string& font,
                        double r, double g, double b, double alpha, double width = 0,
                        engine::TextAlign align = engine::TextAlign::Left);

}  // namespace vandrel
