#pragma once
// The guide's overlay, shared by the tutorial and the world map's luck hint: a dark layer over
// the screen and the guide with its speech bubble ("helper-927x461") in the bottom-left
// corner, and on demand the bubble's message, its two buttons (invisible spots over the
// bubble's art) and their labels. Positions are from the screen's bottom-left corner, y
// upwards, as the art is laid out; each user adds its parts in its own order.
//
//   GuideOverlay guide(game, *group);
//   guide.addMessage(text, guideMessageStyle(28, 400, 35), 460, 390);
//   onRelease(guide.addButton(GuideOverlay::Left), [] { ... });
#include <string>

#include "engine/display/display.h"
#include "shell/ui/text_breaker.h"

namespace vandrel {

class Game;

class GuideOverlay {
 public:
  enum Side { Left, Right };

  // Tied to the guide's art.
  static constexpr double kWidth = 927, kHeight = 461;
  static constexpr double kButtonX[2] = {550, 775};
  static constexpr double kButtonUp = 180, kButtonWidth = 200, kButtonHeight = 100;
  static constexpr double kLeftLabelX = 480;                        // the left label's block
  static constexpr double kRightLabelX = 780, kRightLabelUp = 168;  // the right label's centre

  // The dark layer and the guide, in group.
  GuideOverlay(Game& game, engine::Group& group);

  // Content y of a point `up` units above the bottom edge.
  double up(double fromBottom) const { return height_ - fromBottom; }
  // text laid out word by word in a block whose top-left corner is `left` from the left edge
  // and `top` above the bottom edge.
  engine::Group* addMessage(const std::string& text, const TextStyle& style, double left,
                            double top);
  // The invisible spot over one of the bubble's buttons; the caller gives it its handler.
  engine::Rect* addButton(Side side);
  // The left button's label, laid out in its block `top` above the bottom edge; the right
  // one's, one line with its black copy.
  engine::Group* addLeftLabel(const std::string& text, const TextStyle& style, double top);
  void addRightLabel(const std::string& text, double size);

 private:
  Game& game_;
  engine::Group& group_;
  double height_;
};

}  // namespace vandrel
