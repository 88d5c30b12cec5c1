#pragma once
// The game's named colours and the text styles its screens share. A screen that lays out a
// text in one of these looks takes the preset and gives only its size and block width.
#include "engine/display/geometry.h"
#include "shell/ui/text_breaker.h"

namespace vandrel {

// Gold of headings and replaced words, 255/182/5.
inline constexpr engine::Color kGold{1.0, 182.0 / 255, 5.0 / 255, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
// A figure that counts for the player (green) or against (pink): the reputation on the top
// bar, what an auction earned.
inline constexpr engine::Color kPositiveGreen{0.45, 0.9, 0.35, 1};
inline constexpr engine::Color kNegativePink{1.0, 0.45, 0.75, 1};
// The guide's dark ink on its light speech bubble, 25/25/25.
inline constexpr engine::Color kGuideInk{25.0 / 255, 25.0 / 255, 25.0 / 255, 1};

// The guide's message in its bubble: PT Sans in the guide's ink without a shadow, replaced
// words in gold, left-aligned.
TextStyle guideMessageStyle(double size, double width, double lineheight);
// A label over one of the bubble's buttons: white Bebas Neue with a black shadow, replaced
// words in gold, centred.
TextStyle guideButtonStyle(double size, double width);
// A popup's body text: white Bebas Neue with a half-black shadow, replaced words in gold,
// centred, one line per size.
TextStyle popupBodyStyle(double size, double width);

}  // namespace vandrel
