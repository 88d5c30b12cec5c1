#pragma once
// Small pieces the two friends scenes draw many times: a coin icon beside a figure and the row
// buttons (a label that shrinks to fit its button is the shell's addFittedLabel).
#include <string>

#include "engine/display/display.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::social {

// A coin icon and a figure, the pair centred at (x, y); scale sizes both.
ShadowedText addCoinFigure(engine::Display& d, engine::Group* parent, const std::string& figure, double x,
                           double y, double size, double scale = 1, bool gold = false);

// The green button "images/friends-btn-green" at the right end of a friend row, at seven tenths
// of its art; with a label and, under it, a coin and a figure (the reward).
inline constexpr double kRowButtonW = 240 * 0.7, kRowButtonH = 80 * 0.7;
engine::Image* addRowButton(engine::Display& d, engine::Group* parent, double x, double y);
void addRowButtonLabels(engine::Display& d, engine::Group* parent, double x, double y, const std::string& label,
                        const std::string& figure, bool goldFigure);
// A label alone, in the middle of the row button.
void addRowButtonLabel(engine::Display& d, engine::Group* parent, double x, double y, const std::string& label);

// Sets the alpha of a shadowed text and of its black copy.
void setLabelAlpha(const ShadowedText& t, double alpha);

}  // namespace vandrel::social
