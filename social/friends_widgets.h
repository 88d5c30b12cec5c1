#pragma once
// Small pieces the two friends scenes draw many times: a label that shrinks to fit its
// button, and a coin icon beside a figure.
#include <string>

#include "engine/display/display.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::social {

// A shadowed label centred at (x, y), made smaller when wider than maxWidth.
ShadowedText addFittedLabel(engine::Display& d, engine::Group* parent, const std::string& s, double x,
                            double y, double size, double maxWidth);

// A coin icon and a figure, the pair centred at (x, y); scale sizes both.
ShadowedText addCoinFigure(engine::Display& d, engine::Group* parent, const std::string& figure, double x,
                           double y, double size, double scale = 1, bool gold = false);

// Sets the alpha of a shadowed text and of its black copy.
void setLabelAlpha(const ShadowedText& t, double alpha);

}  // namespace vandrel::social
