/*
 * Builds a modal popup: a dark layer over the whole content area, a picture in its centre, and
 * buttons and titles placed from that centre. Everything goes into one group, and both a button
 * press and close() empty that group instead of removing it.
 */
#include "shell/modal_popup.h"

#include "shell/game.h"
#include "shell/startup.h"
#include "shell/ui/shadow.h"

namespace vandrel {

// With the "@2x" suffix a file of 200 x 100 pixels ends up 100 x 50 units. A missing picture keeps
// its size but is still returned.
engine::Image* ModalPopup::addArt(Game& game, engine::Group* parent, const std::string& name, double x,
                                  double y) {
  const std::string suffix = game.graphicsX2();
  engine::Image* img = game.display().newImage(parent, "images/" + name + suffix + ".png", x, y);
  // The larger files hold twice the pixels of the same content size.
  if (!img->missing() && suffix == "@2x") img->setSize(img->width() / 2, img->height() / 2);
  return img;
}

ModalPopup::ModalPopup(Game& game, engine::Group* parent, const std::string& picture, double blockerAlpha)
    : game_(game) {
  engine::Display& d = game.display();
  engine::Group* g = d.newGroup(parent);
  group_ = g;
  cx_ = d.contentWidth() / 2;
  cy_ = d.contentHeight() / 2;
  engine::Rect* dark = d.newRect(g, cx_, cy_, d.contentWidth(), d.contentHeight());
  dark->setFillColor(0, 0, 0, 1);
  dark->alpha = blockerAlpha;
  // Both listeners report the event as handled, which keeps touches and taps off whatever lies
  // beneath the popup.
  dark->addTouchListener([](const engine::TouchEvent&) { return true; });
  dark->addTapListener([](const engine::TapEvent&) { return true; });
  picture_ = addArt(game, g, picture, cx_, cy_);
}

// The listener captures the game and a reference to the group, not this, so it does not need the
// ModalPopup object to outlive the call.
engine::Image* ModalPopup::button(const std::string& picture, double x, double y, std::function<void()> action) {
  engine::Image* b = addArt(game_, group(), picture, x, y);
  Game& game = game_;
  engine::NodeRef<engine::Group> popup = group_;
  b->addTouchListener([&game, popup, action = std::move(action)](const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Ended) return true;
    game.sounds().soundButtons();
    // The popup is emptied before the action runs, so the action must not count on the popup's
    // nodes. A null action just closes.
    if (engine::Group* g = popup.get()) g->removeChildren();
    if (action) action();
    return true;
  });
  return b;
}

engine::Image* ModalPopup::addCloseButton() {
  engine::Image* pic = picture();
  double halfW = pic ? pic->width() / 2 : 0, halfH = pic ? pic->height() / 2 : 0;
  // Sits 30 units in from the picture's top right corner: a 600 x 400 picture puts it 270 right of
  // the centre and 170 above.
  return button("close-btn", cx_ + halfW - 30, cy_ - halfH + 30, nullptr);
}

engine::Text* ModalPopup::addTitle(const std::string& text, double dy, double size) {
  engine::Display& d = game_.display();
  engine::Text* t = d.newText(group(), {.text = text, .font = fontBebasNeueBold, .fontSize = size,
                                        .x = cx_, .y = cy_ + dy});
  addShadow(*t, 2, 2, fontBebasNeueBold, 0, 0, 0, 1);
  // The separator follows the title's size: dy -177 with size 40 puts it at -177 + 20 + 12 = -145.
  addArt(game_, group(), "separator", cx_, cy_ + dy + size / 2 + 12);
  return t;
}

engine::Image* ModalPopup::addButton(const std::string& picture, const std::string& label, double dx, double dy,
                                     std::function<void()> action) {
  engine::Image* b = button(picture, cx_ + dx, cy_ + dy, std::move(action));
  engine::Text* t = game_.display().newText(
      group(), {.text = label, .font = fontBebasNeueBold, .fontSize = 40, .x = cx_ + dx, .y = cy_ + dy});
  addShadow(*t, 2, 2, fontBebasNeueBold, 0, 0, 0, 1);
  return b;
}

void ModalPopup::close() {
  if (engine::Group* g = group()) g->removeChildren();
}

}  // namespace vandrel
