/*
 * Lays out the expert's popup and keeps references to the parts that change later: the name, the
 * row values and the two buttons. show() creates the object, gives it a weak pointer to itself and
 * then builds the contents, in that order. Touch handlers hold only that weak pointer and lock it
 * on each touch, so they neither keep the popup alive nor reach a dropped one. Actions are looked
 * up at the moment of the touch, which lets the caller set them after show() returns.
 */
#include "shell/screens/expert_popup.h"

#include <algorithm>
#include <random>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/services/sounds.h"
#include "shell/ui/fonts.h"
#include "shell/ui/text_styles.h"

namespace vandrel {

namespace {

// Offsets from the centre of the 935 x 680 frame.
constexpr double kTitleY = -288;
constexpr double kItemX = -225, kItemY = 0, kItemSide = 300;
// Counted from the item's centre, not the frame's: the badge lies at -75, -150 from the middle of
// the frame.
constexpr double kBadgeDx = 150, kBadgeDy = -150;
constexpr double kNameX = 225, kCaptionY = -225, kNameY = -182, kNameSize = 34;
constexpr double kChangeGap = 36;
constexpr double kSecondSeparatorY = -145;
constexpr double kLabelX = 25, kValueX = 395, kIconGap = 24;
constexpr double kRowTopY = -100, kRowStep = 64, kRowSize = 30;
constexpr double kWrapWidth = 230, kWrapLine = 30;
constexpr double kButtonY = 262, kButtonX[2] = {-150, 150};
// Counted from the button's centre: the caption goes above it and the figure below.
constexpr double kCaptionDy = -18, kFigureDy = 18, kButtonTextSize = 30;

}  // namespace

std::shared_ptr<ExpertPopup> ExpertPopup::show(Game& game, engine::Group* parent, const ItemMeta& item,
                                               std::vector<std::string> names,
                                               const ExpertPopupContent& content) {
  auto popup = std::make_shared<ExpertPopup>(game, parent, std::move(names));
  // Must be set before build(), whose handlers copy self_; a copy of an empty pointer would never
  // lock and the touches would do nothing.
  popup->self_ = popup;
  popup->build(item, content);
  return popup;
}

ExpertPopup::ExpertPopup(Game& game, engine::Group* parent, std::vector<std::string> names)
    : game_(game), popup_(game, parent, "popup-big-935x680"), names_(std::move(names)) {}

// A group that is still there but has been emptied counts as closed too.
bool ExpertPopup::open() const {
  engine::Group* g = group();
  return g && g->numChildren() > 0;
}

void ExpertPopup::close() {
  if (engine::Group* g = group()) g->removeSelf();
}

void ExpertPopup::build(const ItemMeta& item, const ExpertPopupContent& content) {
  popup_.addTitle(content.title, kTitleY);
  std::weak_ptr<ExpertPopup> self = self_;
  popup_.addCloseButton([self] {
    auto p = self.lock();
    if (!p) return;
    // The action is copied out first and run after closing, so it already finds the popup gone.
    // The locked pointer p keeps the object alive even if the action drops the caller's one.
    auto action = p->onClose_;
    p->close();
    if (action) action();
  });
  nameCaption_ = content.nameCaption;
  drawItem(item);
  drawName();
  addArt(game_.display(), group(), "separator", popup_.centreX() + kNameX,
         popup_.centreY() + kSecondSeparatorY);
  drawRows(content);
  for (int i = 0; i < 2; ++i) drawButton(i, content.buttons[i]);
}

void ExpertPopup::drawItem(const ItemMeta& item) {
  engine::Display& d = game_.display();
  const double x = popup_.centreX() + kItemX, y = popup_.centreY() + kItemY;
  addArt(d, group(), "object-block-380x372", x, y);
  if (item.imageFile && !item.imageFile->empty()) {
    engine::Image* pic = addPicture(d, group(), *item.imageFile, x, y);
    const double longer = std::max(pic->width(), pic->height());
    // Scales the longer side to 300 and keeps the proportions: 600 x 200 becomes 300 x 100, and
    // 100 x 50 grows to 300 x 150. The check on longer avoids a division by zero.
    if (!pic->missing() && longer > 0) pic->setSize(pic->width() * kItemSide / longer, pic->height() * kItemSide / longer);
    item_ = pic;
  }
  // The count is drawn only for a stack of two or more that cannot contain other items.
  if (item.item_amount > 1 && item.can_contain_items == 0) {
    badge_ = addArt(d, group(), "count", x + kBadgeDx, y + kBadgeDy);
    addShadowedText(d, group(), std::to_string(item.item_amount), x + kBadgeDx, y + kBadgeDy, 24);
  }
}

void ExpertPopup::drawName() {
  engine::Display& d = game_.display();
  const double x = popup_.centreX() + kNameX;
  ShadowedText caption = addShadowedText(d, group(), nameCaption_, x, popup_.centreY() + kCaptionY, 28);
  caption.text->setFillColor(kGold);
  // With an empty list size() - 1 would wrap round to a huge index, so the draw is skipped and the
  // name stays empty.
  if (!names_.empty()) {
    std::uniform_int_distribution<size_t> pick(0, names_.size() - 1);
    name_ = names_[pick(game_.random())];
  }
  nameText_ = addShadowedText(d, group(), name_, x, popup_.centreY() + kNameY, kNameSize);
  engine::Image* change = addArt(d, group(), "change-rater-btn", x, popup_.centreY() + kNameY);
  change_ = change;
  std::weak_ptr<ExpertPopup> self = self_;
  onRelease(change, [self] {
    auto p = self.lock();
    if (!p || !p->open()) return;
    p->game_.sounds().soundButtons();
    // The draw does not exclude the current name, so a touch can leave it unchanged.
    if (!p->names_.empty()) {
      std::uniform_int_distribution<size_t> pick(0, p->names_.size() - 1);
      p->name_ = p->names_[pick(p->game_.random())];
    }
    p->nameText_.setBoth(p->name_);
    // The new name may be wider or narrower, so the button has to be placed again after the text
    // is set.
    p->placeChangeButton();
  });
  placeChangeButton();
}

void ExpertPopup::placeChangeButton() {
  engine::Image* change = change_.get();
  if (!change || !nameText_.text) return;
  // Keeps the button 36 units past the end of the name: a name 200 wide puts it at 225 + 100 + 36
  // = 361 right of the frame's centre.
  change->x = nameText_.text->x + nameText_.text->width() / 2 + kChangeGap;
}

void ExpertPopup::drawRows(const ExpertPopupContent& content) {
  engine::Display& d = game_.display();
  const double cx = popup_.centreX(), cy = popup_.centreY();
  for (int i = 0; i < 4; ++i) {
    const ExpertPopupContent::Row& r = content.rows[i];
    // The four rows lie at -100, -36, 28 and 92 from the centre.
    const double y = cy + kRowTopY + i * kRowStep;
    if (r.wrapLabel) {
      engine::Group* block = d.newGroup(group());
      TextStyle style = popupBodyStyle(kRowSize, kWrapWidth);
      style.align = "left";
      style.lineheight = kWrapLine;
      textBreaker(r.label, labelWords_[i], *block, style);
      block->x = cx + kLabelX;
      // Centres the wrapped label on its row, however many lines it took; the height can be
      // measured only after textBreaker() has run.
      block->y = y - block->contentBounds().height() / 2;
    } else {
      ShadowedText label = addShadowedText(d, group(), r.label, cx + kLabelX, y, kRowSize);
      label.text->anchorX = label.shadow->anchorX = 0;
    }
    rows_[i] = addShadowedText(d, group(), r.value, cx + kValueX, y, kRowSize);
    // Anchored at the right edge, so a longer figure grows to the left, away from the icon.
    rows_[i].text->anchorX = rows_[i].shadow->anchorX = 1;
    if (!r.icon.empty()) rowIcons_[i] = addArt(d, group(), r.icon, cx + kValueX + kIconGap, y);
  }
}

void ExpertPopup::setRowValue(int i, const std::string& text) {
  // Does nothing once the popup is closed, so a late timer may still call it; i must be 0 to 3.
  if (open()) rows_[i].setBoth(text);
}

void ExpertPopup::drawButton(int i, const ExpertPopupContent::Button& b) {
  engine::Display& d = game_.display();
  ButtonParts& parts = buttons_[i];
  const double x = popup_.centreX() + kButtonX[i], y = popup_.centreY() + kButtonY;
  engine::Image* pic = addArt(d, group(), b.picture, x, y);
  parts.picture = pic;
  // Without a figure the caption takes the middle of the button at size 36; with one it shrinks to
  // 30 and moves up 18 to make room.
  if (b.figure.empty()) {
    parts.caption = addShadowedText(d, group(), b.caption, x, y, kButtonTextSize + 6, 1);
  } else {
    parts.caption = addShadowedText(d, group(), b.caption, x, y + kCaptionDy, kButtonTextSize, 1);
    parts.figure = addShadowedText(d, group(), b.figure, x, y + kFigureDy, kButtonTextSize, 1);
    if (!b.icon.empty()) parts.icon = addArt(d, group(), b.icon, x, y + kFigureDy);
    placeFigure(parts.figure, parts.icon.get(), x, y + kFigureDy);
  }
  std::weak_ptr<ExpertPopup> self = self_;
  onRelease(pic, [self, i] {
    auto p = self.lock();
    // A button with no action set ignores the touch. The popup stays open unless the action closes
    // it.
    if (p && p->open() && p->buttons_[i].action) p->buttons_[i].action();
  });
}

void ExpertPopup::placeFigure(const ShadowedText& figure, engine::Image* icon, double x, double y) {
  if (!figure.text) return;
  // The figure and its icon together are centred on the button.
  const double iconW = icon ? icon->width() + 6 : 0;
  // For a figure 40 wide and an icon 30 wide the pair takes 40 + 6 + 30 = 76, so the text starts
  // at x - 38 and the icon's centre comes to x + 23.
  const double left = x - (figure.text->width() + iconW) / 2;
  figure.text->anchorX = figure.shadow->anchorX = 0;
  figure.text->x = left;
  // The shadow is moved by hand along with the text, 2 units right and down.
  figure.shadow->x = left + 2;
  figure.text->y = y;
  figure.shadow->y = y + 2;
  if (icon) icon->x = left + figure.text->width() + 6 + icon->width() / 2;
}

void ExpertPopup::onButton(int i, std::function<void()> action) { buttons_[i].action = std::move(action); }

void ExpertPopup::setButtonAlpha(int i, double alpha) {
  if (!open()) return;
  ButtonParts& b = buttons_[i];
  // The icon and the figure may be absent, hence the null check on each node. Only the opacity
  // changes; the action stays set.
  for (engine::Node* n : {static_cast<engine::Node*>(b.picture.get()), static_cast<engine::Node*>(b.icon.get()),
                          static_cast<engine::Node*>(b.caption.text), static_cast<engine::Node*>(b.caption.shadow),
                          static_cast<engine::Node*>(b.figure.text), static_cast<engine::Node*>(b.figure.shadow)})
    if (n) n->alpha = alpha;
}

void ExpertPopup::setButtonFigure(int i, const std::string& text) {
  if (!open()) return;
  ButtonParts& b = buttons_[i];
  b.figure.setBoth(text);
  // A new text changes the width, so the figure and icon are centred again. The picture's position
  // is the button's centre, as in drawButton().
  if (engine::Image* pic = b.picture.get()) placeFigure(b.figure, b.icon.get(), pic->x, pic->y + kFigureDy);
}

}  // namespace vandrel
