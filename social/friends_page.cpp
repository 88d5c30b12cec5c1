/*
 * Builds the parts of a friends scene around its list: the stack of layers, the backdrop with both
 * headings and the description box, the sign-in button, the own-wall button and the dim.
 * makeFriendsLayers comes first, since drawFriendsPage draws into the page layer it returns. The
 * positions come from FriendsLayout, computed afresh from the display in each function that needs
 * it.
 */
#include "social/friends_page.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/text_styles.h"
#include "social/friends_layout.h"
#include "social/friends_records.h"
#include "social/friends_widgets.h"

namespace vandrel::social {

namespace {
constexpr double kBoxAlpha = 0.6;
constexpr double kSignInLabelDy = -16, kSignInNameDy = 16, kSignInLabelSize = 24, kSignInNameSize = 36;
constexpr double kPostLabelDy = -14, kPostRewardDy = 18, kPostLabelSize = 28, kButtonTextWidth = 280;
constexpr double kDimAlpha = 0.5;

// Text and shadow are both anchored at their left edge, so a heading starts at the same place
// whatever the length of its translation.
void heading(Game& game, engine::Group* layer, const char* icon, const char* key, double left) {
  engine::Display& d = game.display();
  addArt(d, layer, icon, left + kHeadingIconDx, kHeadingY);
  ShadowedText t = addShadowedText(d, layer, game.translation()[key], left + kHeadingTextDx, kHeadingY, kHeadingSize);
  t.text->anchorX = t.shadow->anchorX = 0;
  t.text->setFillColor(kGold);
}
}  // namespace

// The order of creation is the stacking order, later groups above earlier ones. The overlay
// therefore covers the content, the placeholders and the buttons, while the top bar, the list and
// the tutorial stay above it.
FriendsLayers makeFriendsLayers(engine::Display& d, engine::Group* root) {
  FriendsLayers l;
  l.content = d.newGroup(root);
  l.page = d.newGroup(l.content);
  l.buyerSlots = d.newGroup(l.content);
  l.buyerSlots->name = "buyerSlots";
  l.placeholders = d.newGroup(root);
  l.buttons = d.newGroup(root);
  l.overlay = d.newGroup(root);
  l.topBar = d.newGroup(root);
  l.list = d.newGroup(root);
  l.tutorial = d.newGroup(root);
  l.list->name = "locationBlockGroup";
  return l;
}

void drawFriendsPage(Game& game, const FriendsLayers& layers) {
  engine::Display& d = game.display();
  const FriendsLayout l = FriendsLayout::of(d);
  engine::Group* content = layers.page;
  addBackdrop(d, content, "images/lk-bg" + d.screen().artSuffix() + ".jpg");

  heading(game, content, "calend-icon", "item_of_the_day", l.rightX);
  engine::Rect* box = d.newRoundedRect(content, l.rightCentre(), kBoxY, l.rightW, kBoxHeight, kBoxRadius);
  box->setFillColor(0, 0, 0, kBoxAlpha);
  engine::Group* text = d.newGroup(content);
  WordList words;
  const TextStyle style = popupBodyStyle(kBoxTextSize, l.rightW - 2 * kBoxPad);
  textBreaker(game.translation()["item_of_the_day_desc"], words, *text, style);
  text->x = l.rightX + kBoxPad;
  // The height is known only once textBreaker has filled the group, so the centring on the box's
  // middle has to follow it.
  text->y = kBoxY - text->contentBounds().height() / 2;
  heading(game, content, "friends-icon", "friends", l.listX);
}

engine::Image* drawSignInButton(Game& game, engine::Group* parent, std::function<void()> onTap) {
  engine::Display& d = game.display();
  const FriendsLayout l = FriendsLayout::of(d);
  const double x = l.listCentre(), y = kSignInY;
  engine::Image* button = addArt(d, parent, "vklogin-btn", x, y);
  button->name = "vkLogin";
  addFittedLabel(d, parent, game.translation()["login_via"], x, y + kSignInLabelDy, kSignInLabelSize, kButtonTextWidth);
  addFittedLabel(d, parent, game.translation()["vkontakte"], x, y + kSignInNameDy, kSignInNameSize, kButtonTextWidth);
  onRelease(button, std::move(onTap));
  return button;
}

// A wall post already paid for gets a grey button with no handler at all. Otherwise the handler
// refers to this object, which has to stay in place as long as the button can be tapped.
OwnWallButton::OwnWallButton(Game& game, engine::Group* parent, bool paid, std::function<void()> onTap)
    : paid_(paid) {
  engine::Display& d = game.display();
  const FriendsLayout l = FriendsLayout::of(d);
  const double x = l.rightCentre(), y = kOwnWallY;
  engine::Image* button = addArt(d, parent, "vkpost-btn", x, y);
  button->name = "vkPost";
  button_ = button;
  addFittedLabel(d, parent, game.translation()["post_on_the_wall"], x, y + kPostLabelDy, kPostLabelSize,
                 kButtonTextWidth);
  addCoinFigure(d, parent, "+" + std::to_string(kOwnWallReward), x, y + kPostRewardDy, kPostLabelSize, 0.8, true);
  if (paid) {
    markPaid();
    return;
  }
  // paid_ is read at each tap, not when the handler is made, so markPaid silences a handler that
  // is already attached.
  onRelease(button, [this, onTap = std::move(onTap)] {
    if (!paid_) onTap();
  });
}

// The flag is set even when the button is gone from the display.
void OwnWallButton::markPaid() {
  paid_ = true;
  if (engine::Image* b = button_.get()) b->setFillEffect("filter.grayscale");
}

void laySignInDim(Game& game, engine::Group* overlay) {
  // Looks for an earlier dim by name, so repeated calls lay just one; two at 0.5 would let only a
  // quarter of the scene through.
  for (size_t i = 0; i < overlay->numChildren(); ++i)
    if (overlay->child(i)->name == "signInDim") return;
  engine::Rect* dim = addBlocker(game.display(), overlay, kDimAlpha);
  dim->name = "signInDim";
}

}  // namespace vandrel::social
