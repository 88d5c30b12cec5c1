/*
 * Builds a popup inside one group and closes it by emptying that group. Both constructors go
 * through makeGroup first, because it sets the centre by which the picture and all later parts are
 * placed. Close buttons and labelled buttons alike are made by button(), so they share one
 * handler: click sound, empty the group, then the action. The group and the picture are held as
 * references that can turn null, so they are checked before use.
 */
#include "shell/screens/modal_popup.h"

#include "shell/game.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

ModalPopup::ModalPopup(Game& game, engine::Group* parent, const std::string& picture, double blockerAlpha)
    : game_(game) {
  engine::Group* g = makeGroup(parent, blockerAlpha);
  picture_ = addArt(game.display(), g, picture, cx_, cy_);
}

ModalPopup::ModalPopup(Game& game, engine::Group* parent, const PicturePath& picture)
    : game_(game) {
  engine::Group* g = makeGroup(parent, kBlockerAlpha);
  engine::Image* img = addPicture(game.display(), g, picture.path, cx_, cy_);
  img->xScale = img->yScale = picture.scale;
  picture_ = img;
}

engine::Group* ModalPopup::makeGroup(engine::Group* parent, double blockerAlpha) {
  engine::Display& d = game_.display();
  engine::Group* g = d.newGroup(parent);
  group_ = g;
  cx_ = d.contentWidth() / 2;
  cy_ = d.contentHeight() / 2;
  addBlocker(d, g, blockerAlpha);
  return g;
}

// The last-to-first way takes one child per pass and reads the count again each time. On a group
// that is already empty both ways do nothing.
void ModalPopup::empty(engine::Group& g, bool lastFirst) {
  if (!lastFirst) {
    g.removeChildren();
    return;
  }
  while (g.numChildren() > 0) g.child(g.numChildren() - 1)->removeSelf();
}

engine::Image* ModalPopup::button(const std::string& picture, double x, double y, std::function<void()> action) {
  engine::Image* b = addArt(game_.display(), group(), picture, x, y);
  Game& game = game_;
  engine::NodeRef<engine::Group> popup = group_;
  // Captures copies of the group reference and of lastFirst_ but not this, so the ModalPopup may
  // be a local that is gone by the time of the press. The copy is also why closeLastFirst() does
  // not reach buttons added before it. The action runs after the group is emptied, and even when
  // the group no longer exists.
  onRelease(b, [&game, popup, lastFirst = lastFirst_, action = std::move(action)] {
    game.sounds().soundButtons();
    if (engine::Group* g = popup.get()) empty(*g, lastFirst);
    if (action) action();
  });
  return b;
}

engine::Image* ModalPopup::addCloseButton(std::function<void()> action) {
  engine::Image* pic = picture();
  double halfW = pic ? pic->width() / 2 : 0, halfH = pic ? pic->height() / 2 : 0;
  // For a picture measuring 674 by 449 the offsets from the centre are 337 - 30 = 307 and -224.5 +
  // 30 = -194.5.
  return button("close-btn", cx_ + halfW - 30, cy_ - halfH + 30, std::move(action));
}

engine::Image* ModalPopup::addCloseButtonAt(double dx, double dy, std::function<void()> action) {
  return button("close-btn", cx_ + dx, cy_ + dy, std::move(action));
}

engine::Text* ModalPopup::addTitle(const std::string& text, double dy, double size) {
  engine::Text* t = addShadowedText(game_.display(), group(), text, cx_, cy_ + dy, size, 1).text;
  // With dy = -150 and size 44 the divider sits at -150 + 22 + 12 = -116 from the centre.
  addArt(game_.display(), group(), "separator", cx_, cy_ + dy + size / 2 + 12);
  return t;
}

engine::Image* ModalPopup::addButton(const std::string& picture, const std::string& label, double dx, double dy,
                                     std::function<void()> action) {
  engine::Image* b = button(picture, cx_ + dx, cy_ + dy, std::move(action));
  if (!label.empty()) addShadowedText(game_.display(), group(), label, cx_ + dx, cy_ + dy, 40, 1);
  return b;
}

void ModalPopup::close() {
  // Unlike a button press, this plays no click and runs no action.
  if (engine::Group* g = group()) empty(*g, lastFirst_);
}

}  // namespace vandrel
