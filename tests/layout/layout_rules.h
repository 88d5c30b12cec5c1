#pragma once
// The layout check's rules over one screen as the display tree holds it. Each fault is one
// line naming what is wrong, in words a screen's author can act on.
//
//   texts      a text (or a laid-out block of words) lies inside the panel, slot or button it
//              stands on; labels stand centred in their button; a text is readable on what lies
//              behind its letters, where that is worst, and not shrunk too small
//   targets    no tap target lies under another one unless a modal blocker parts them
//   screen     every control is on the screen, and every picture texts stand on is whole
//              on it (a scene's background and a picture larger than the screen aside); the
//              scene's background, or what a scene without one draws, leaves no bare screen
//   art        nothing covers what the art shows as a mark (a symbol it writes too) or a button;
//              a picture's own words are in the player's language; what stands on a panel lies
//              inside it; a panel lies inside the scene's background picture
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "layout/art_regions.h"
#include "layout/sources.h"

namespace layout_check {

// lang: the player's language ("en" or "ru"), which the art's own words must be in.
std::vector<std::string> checkLayout(engine::Display& d, const ArtRegions& art, PixelSource& pixels,
                                     GlyphSource& glyphs, const std::string& lang);

// WCAG contrast ratio of two colours (alpha ignored).
double contrast(const engine::Color& a, const engine::Color& b);

}  // namespace layout_check
