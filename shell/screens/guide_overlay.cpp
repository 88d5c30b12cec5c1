/*
 * Places the dark layer and the guide once, in the constructor; later calls add text and hit areas
 * to the same group, which belongs to the caller. Those parts get their y through up(), which
 * subtracts from the content height read at construction. The object keeps no list of what it
 * added, so clearing the group is left to its user.
 */
#include "shell/screens/guide_overlay.h"

#include "shell/game.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

GuideOverlay::GuideOverlay(Game& game, engine::Group& group)
    : game_(game), group_(group), height_(game.display().contentHeight()) {
  engine::Display& d = game.display();
  addBlocker(d, &group);
  engine::Image* guide = addArt(d, &group, "helper-927x461", 0, 0);
  guide->setSize(kWidth, kHeight);
  guide->anchorX = 0;
  // Anchor (0, 1) is the picture's bottom-left corner, so y = height_ rests it on the screen's
  // bottom edge at any height.
  guide->anchorY = 1;
  guide->x = 0;
  guide->y = height_;
}

engine::Group* GuideOverlay::addMessage(const std::string& text, const TextStyle& style,
                                        double left, double top) {
  engine::Group* block = game_.display().newGroup(&group_);
  block->x = left;
  block->y = up(top);
  WordList words;
  textBreaker(text, words, *block, style);
  return block;
}

engine::Rect* GuideOverlay::addButton(Side side) {
  // With a content height of 1000, up(180) gives y = 820.
  return addHitArea(game_.display(), &group_, kButtonX[side], up(kButtonUp), kButtonWidth,
                    kButtonHeight);
}

engine::Group* GuideOverlay::addLeftLabel(const std::string& text, const TextStyle& style,
                                          double top) {
  return addMessage(text, style, kLeftLabelX, top);
}

void GuideOverlay::addRightLabel(const std::string& text, double size) {
  addShadowedText(game_.display(), &group_, text, kRightLabelX, up(kRightLabelUp), size, 1);
}

}  // namespace vandrel
