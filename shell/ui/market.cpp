#include "shell/ui/market.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

Market::Market(Game& game) : game_(game), banknotes_(game) {
  game_.random().seed(static_cast<uint32_t>(game_.engine().clock().epochSeconds()));
}

void Market::noMoney(int kind, engine::Group* parent) {
  game_.platform().analytics->logEvent("showNoMoney");
  const Translation& tr = game_.translation();
  ModalPopup popup(game_, parent, "small-popup-664x263");
  popup.addTitle(tr[kind == kNoEnergy ? "no_energy" : "no_money"], -85);
  popup.addCloseButton([this] { game_.platform().analytics->logEvent("noMoneyWindowExit"); });

  engine::Display& d = game_.display();
  engine::Group* g = popup.group();
  const double cx = popup.centreX(), cy = popup.centreY();
  engine::NodeRef<engine::Group> parentRef(parent);
  // Left of the centre whether or not the free-coins button stands beside it.
  const double shopX = -150;
  popup.addButton("raise-btn", "", shopX, 40, [this, parentRef] {
    game_.platform().analytics->logEvent("noMoneyShowShop");
    if (auto* p = parentRef.get()) show(p);
  });
  addShadowedText(d, g, tr["goto"], cx + shopX, cy + 22, 34);
  addShadowedText(d, g, tr["shop"], cx + shopX, cy + 56, 34);

  if (kind == kNoCoins) {
    // The popup stays open beneath the game.
    engine::Image* freeBtn = addArt(d, g, "sklad-sellall-btn", cx + 150, cy + 40);
    addFreeCoinsLabel(d, g, tr["free"], tr["coins"], cx + 150, cy + 40);
    onRelease(freeBtn, [this, parentRef] {
      game_.sounds().soundButtons();
      game_.platform().analytics->logEvent("noMoneyClickFreeCoins");
      if (auto* p = parentRef.get()) game(p);
    });
  }
}

void Market::closeShop() {
  if (auto* g = shop_.get()) g->removeChildren();
}

void Market::show(engine::Group* parent) {
  closeShop();
  const Translation& tr = game_.translation();
  ModalPopup popup(game_, parent, "popup-big-935x680");
  shop_ = popup.group();
  shopParent_ = parent;
  popup.addTitle(tr["shop"], -290, 50);
  popup.addCloseButton();
  // The free-coins game closes the shop itself.
  const double dx = -270, dy = -170;
  popup.addButton("bankomet-btn-green", "", dx, dy, [this] {
    if (auto* p = shopParent_.get()) game(p);
  });
  addFreeCoinsLabel(game_.display(), popup.group(), tr["free"], tr["coins"], popup.centreX() + dx,
                    popup.centreY() + dy);
}

void Market::game(engine::Group* parent) {
  closeShop();
  shop_.reset();
  banknotes_.open(parent);
}

}  // namespace vandrel
