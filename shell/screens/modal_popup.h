#pragma once
// The pattern every popup follows: a group of its own whose first child is a dark layer that
// takes every touch, the popup picture in the centre, a close button, a title with its black
// copy over the divider, and buttons that play the click and close the popup before they act.
// Closing removes every child of the group, first to last; the empty group stays where it is.
//
//   ModalPopup p(game, layer, "popup-wide-674x449");
//   p.addCloseButton();
//   p.addTitle(game.translation()["attention"], -150);
//   p.addButton("vote-btn", game.translation()["continue"], 0, 160, [&] { ... });
#include <functional>
#include <string>

#include "engine/display/display.h"

namespace vandrel {

class Game;

class ModalPopup {
 public:
  static constexpr double kBlockerAlpha = 0.8;

  // A popup picture by its full path, one file for every art scale, drawn enlarged by scale.
  struct PicturePath {
    std::string path;
    double scale = 1;
  };

  // parent null: straight on the stage, above every scene. picture: the art name without its
  // scale suffix ("popup-wide-674x449").
  ModalPopup(Game& game, engine::Group* parent, const std::string& picture, double blockerAlpha = kBlockerAlpha);
  ModalPopup(Game& game, engine::Group* parent, const PicturePath& picture);

  engine::Group* group() const { return group_.get(); }
  engine::Image* picture() const { return picture_.get(); }
  // The popup's centre, in the group's coordinates; positions below are offsets from it.
  double centreX() const { return cx_; }
  double centreY() const { return cy_; }

  // Near the picture's top-right corner; it closes, then runs action when one is given.
  engine::Image* addCloseButton(std::function<void()> action = nullptr);
  // The same at (dx, dy) from the centre, for a picture whose art puts the corner elsewhere.
  engine::Image* addCloseButtonAt(double dx, double dy, std::function<void()> action = nullptr);
  // Closing empties the group from its last child to its first (the credits do); before the
  // buttons are added.
  void closeLastFirst() { lastFirst_ = true; }
  // In "BebasNeueBold" with a black copy, dy from the centre, the divider beneath it.
  engine::Text* addTitle(const std::string& text, double dy, double size = 44);
  // A picture with a label drawn like the title, at (dx, dy) from the centre; an empty label
  // leaves the caller to draw its own.
  engine::Image* addButton(const std::string& picture, const std::string& label, double dx, double dy,
                           std::function<void()> action);
  void close();

 private:
  engine::Image* button(const std::string& picture, double x, double y, std::function<void()> action);
  engine::Group* makeGroup(engine::Group* parent, double blockerAlpha);
  static void empty(engine::Group& g, bool lastFirst);

  Game& game_;
  engine::NodeRef<engine::Group> group_;
  engine::NodeRef<engine::Image> picture_;
  double cx_ = 0, cy_ = 0;
  bool lastFirst_ = false;
};

}  // namespace vandrel
