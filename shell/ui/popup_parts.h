#pragma once
// Small building blocks of the coin popups and the world-map screens: art by name at the
// screen's scale, the dark layer under a popup, texts with their black copy, buttons that act
// when a touch ends on them, and invisible hit areas.
#include <functional>
#include <string>
#include <string_view>

#include "engine/display/display.h"

namespace vandrel {

// "images/" + name + suffix + ".png", and the picture itself at its content size (the "@2x"
// files hold twice the pixels).
std::string artPath(const engine::Display& d, std::string_view name);
engine::Image* addArt(engine::Display& d, engine::Group* parent, std::string_view name, double x,
                      double y);
// A picture by full path, sized in content units whatever its scale.
engine::Image* addPicture(engine::Display& d, engine::Group* parent, const std::string& path,
                          double x, double y);

// A screen's backdrop by full path, centred and scaled to cover the whole content area, also on
// screens wider than its art.
engine::Image* addBackdrop(engine::Display& d, engine::Group* parent, const std::string& path);

// The black layer under a popup: covers the content area and swallows every touch.
engine::Rect* addBlocker(engine::Display& d, engine::Group* parent, double alpha = 0.8);

// A text with the usual black shadow 2 units right and below it, at the given alpha.
// Changing the text means changing both, which setBoth does.
struct ShadowedText {
  engine::Text* text = nullptr;
  engine::Text* shadow = nullptr;
  void setBoth(const std::string& s) const;
  void setVisible(bool v) const;
  void setAnchorX(double ax) const;
  // The text at (x, y), its copy 2 units right of and below it.
  void moveTo(double x, double y) const;
};
// In the bold Bebas Neue of every label, the copy at alpha 0.5 unless told.
ShadowedText addShadowedText(engine::Display& d, engine::Group* parent, const std::string& s,
                             double x, double y, double size, double shadowAlpha = 0.5);

// The same, made smaller when wider than maxWidth (a long name, a long translation).
ShadowedText addFittedLabel(engine::Display& d, engine::Group* parent, const std::string& s, double x,
                            double y, double size, double maxWidth);

// Consumes every touch; runs action when a touch ends on the node.
void onRelease(engine::Node* node, std::function<void()> action);

// The label of a free-coins button: `free` over `coins` in gold, a coin on either side of
// `coins`, centred at (x, y).
void addFreeCoinsLabel(engine::Display& d, engine::Group* parent, const std::string& freeText,
                       const std::string& coinsText, double x, double y);

// An invisible area that still takes touches, centred at (x, y).
engine::Rect* addHitArea(engine::Display& d, engine::Group* parent, double x, double y, double w,
                         double h);

}  // namespace vandrel
