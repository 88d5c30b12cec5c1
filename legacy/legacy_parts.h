#pragma once
// Pieces the three older screens share: the striped background at the top, the white panel
// under it, their title, a label with its black copy, and the full-screen list that scrolls
// up and down.
#include <string>

#include "engine/display/display.h"
#include "engine/widgets/scroll_view.h"
#include "shell/ui/popup_parts.h"

namespace engine {
class Engine;
}

namespace vandrel {
class Game;
}

namespace vandrel::legacy {

// Tied to the art: under the top bar (80 units) the screen's title, on the striped background
// that covers the top of the screen.
inline constexpr double kTitleY = 108, kTitleSize = 40;
// Dark text on the white panel.
inline constexpr engine::Color kInk{0.16, 0.16, 0.18, 1};

// "images/lines-bg" across the top of the content area, whatever its width, down to bottom.
engine::Image* addLinesBackground(engine::Display& d, engine::Group* parent, double bottom);
// White from top to the bottom of the screen.
engine::Rect* addWhitePanel(engine::Display& d, engine::Group* parent, double top);
// The screen's title, centred.
ShadowedText addTitle(engine::Display& d, engine::Group* parent, const std::string& title);
// A Bebas Neue label with its black copy at half alpha; anchorX 0 is left-aligned at x.
// On the white panel, labels are dark and have no copy.
ShadowedText addLabel(engine::Display& d, engine::Group* parent, const std::string& s, double x,
                      double y, double size, double anchorX = 0.5);
engine::Text* addInkLabel(engine::Display& d, engine::Group* parent, const std::string& s,
                          double x, double y, double size, double anchorX = 0.5);
// The menu and save buttons' way out: the screen's root group goes at once, and the loader
// leads to the menu.
void leaveToMenu(Game& game, engine::Group* root);

// Vertical only, friction 0.2, no background, over the whole screen.
engine::ScrollView* addListScroll(engine::Engine& eng, engine::Group* parent);

}  // namespace vandrel::legacy
