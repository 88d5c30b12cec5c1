#pragma once
// A line too long for a text's texture is drawn in part: the part that a window of the bound's
// width shows where the whole line would stand. A line set from the start shows its start, a
// centred one its middle, a line set to the right its end.
#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "engine/text/text_layout.h"

namespace engine {

// The longest run of whole code points of line, at the alignment's place in it, that the font
// draws within maxW pixels; the whole line when it fits.
std::string partThatFits(TTF_Font* font, std::string_view line, int maxW, TextAlign align);

}  // namespace engine
