/*
 * Opens the coin popups and passes control between them: the no-money popup leads to the shop or
 * the free-coins game, and the shop leads to the game. The open shop and its parent are kept as
 * NodeRefs between calls, and each later use tests get() for null first. Both show and game empty
 * an open shop before they put up anything new.
 */
#include "shell/ui/market.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

namespace {
// Tied to the popup art: offsets from the content area's centre.
// The no-money popup; its go-to-shop button stands left of the centre whether or not the
// free-coins button stands beside it.
constexpr double kNoMoneyTitleY = -85;
constexpr double kShopButtonX = -150, kButtonsY = 40, kFreeCoinsX = 150;
constexpr double kGotoY = 22, kShopLabelY = 56, kLabelSize = 34;
// The shop popup.
constexpr double kShopTitleY = -290, kShopTitleSize = 50;
constexpr double kFreeCoinsPlateX = -270, kFreeCoinsPlateY = -170;
}  // namespace

Market::Market(Game& game) : game_(game), banknotes_(game) {
  game_.random().seed(static_cast<uint32_t>(game_.engine().clock().epochSeconds()));
}

void Market::noMoney(int kind, engine::Group* parent) {
  game_.platform().analytics->logEvent("showNoMoney");
  const Translation& tr = game_.translation();
  ModalPopup popup(game_, parent, "small-popup-664x263");
  popup.addTitle(tr[kind == kNoEnergy ? "no_energy" : "no_money"], kNoMoneyTitleY);
  popup.addCloseButton([this] { game_.platform().analytics->logEvent("noMoneyWindowExit"); });

  engine::Display& d = game_.display();
  engine::Group* g = popup.group();
  const double cx = popup.centreX(), cy = popup.centreY();
  // The buttons act long after this call has returned, so their callbacks hold a NodeRef instead
  // of the raw parent pointer. When it yields null, the tap is still logged but opens nothing.
  engine::NodeRef<engine::Group> parentRef(parent);
  popup.addButton("raise-btn", "", kShopButtonX, kButtonsY, [this, parentRef] {
    game_.platform().analytics->logEvent("noMoneyShowShop");
    if (auto* p = parentRef.get()) show(p);
  });
  addShadowedText(d, g, tr["goto"], cx + kShopButtonX, cy + kGotoY, kLabelSize);
  addShadowedText(d, g, tr["shop"], cx + kShopButtonX, cy + kShopLabelY, kLabelSize);

  if (kind == kNoCoins) {
    // The popup stays open beneath the game.
    engine::Image* freeBtn = addArt(d, g, "sklad-sellall-btn", cx + kFreeCoinsX, cy + kButtonsY);
    addFreeCoinsLabel(d, g, tr["free"], tr["coins"], cx + kFreeCoinsX, cy + kButtonsY);
    // This button is plain art made touchable by onRelease, so its callback plays the sound
    // itself.
    onRelease(freeBtn, [this, parentRef] {
      game_.sounds().soundButtons();
      game_.platform().analytics->logEvent("noMoneyClickFreeCoins");
      if (auto* p = parentRef.get()) game(p);
    });
  }
}

// Empties the shop's group but leaves the group and shop_ in place, so a repeated call finds
// nothing more to remove.
void Market::closeShop() {
  if (auto* g = shop_.get()) g->removeChildren();
}

void Market::show(engine::Group* parent) {
  // Has to come before shop_ is overwritten below; otherwise the old popup could no longer be
  // reached and its contents would stay.
  closeShop();
  const Translation& tr = game_.translation();
  ModalPopup popup(game_, parent, "popup-big-935x680");
  shop_ = popup.group();
  shopParent_ = parent;
  popup.addTitle(tr["shop"], kShopTitleY, kShopTitleSize);
  popup.addCloseButton();
  // The free-coins game closes the shop itself.
  const double dx = kFreeCoinsPlateX, dy = kFreeCoinsPlateY;
  popup.addButton("bankomet-btn-green", "", dx, dy, [this] {
    // The parent is read when the button is tapped, so it is the one from the latest show.
    if (auto* p = shopParent_.get()) game(p);
  });
  addFreeCoinsLabel(game_.display(), popup.group(), tr["free"], tr["coins"], popup.centreX() + dx,
                    popup.centreY() + dy);
}

void Market::game(engine::Group* parent) {
  closeShop();
  // closeShop needs shop_ to find the group, so the reference is dropped only afterwards.
  shop_.reset();
  banknotes_.open(parent);
}

}  // namespace vandrel
