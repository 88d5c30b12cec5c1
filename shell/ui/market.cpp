#include "shell/ui/market.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

Market::Market(Game& game) : game_(game), banknotes_(game) {
  game_.random().seed(static_cast<uint32_t>(game_.engine().clock().epochSeconds()));
}

void Market::noMoney(int kind, engine::Group* parent) {
  game_.platform().analytics->logEvent("showNoMoney");
  engine::Display& d = game_.engine().display();
  const double cx = d.contentWidth() / 2, cy = d.contentHeight() / 2;

  engine::Group* g = d.newGroup(parent);
  engine::NodeRef<engine::Group> self(g);
  addBlocker(d, g);
  addArt(d, g, "small-popup-664x263", cx, cy);
  addShadowedText(d, g, game_.translation()[kind == kNoEnergy ? "no_energy" : "no_money"], cx, cy - 85, 44);
  engine::Image* closeBtn = addArt(d, g, "close-btn", cx + 310, cy - 110);
  addArt(d, g, "separator", cx, cy - 55);

  const double shopX = kind == kNoCoins ? cx - 150 : cx;
  engine::Image* shopBtn = addArt(d, g, "raise-btn", shopX, cy + 40);
  addShadowedText(d, g, game_.translation()["goto"], shopX, cy + 22, 34);
  addShadowedText(d, g, game_.translation()["shop"], shopX, cy + 56, 34);

  engine::NodeRef<engine::Group> parentRef(parent);
  if (kind == kNoCoins) {
    engine::Image* freeBtn = addArt(d, g, "sklad-sellall-btn", cx + 150, cy + 40);
    addFreeCoinsLabel(d, g, game_.translation()["free"], game_.translation()["coins"], cx + 150, cy + 40);
    onRelease(freeBtn, [this, parentRef] {
      game_.sounds().soundButtons();
      game_.platform().analytics->logEvent("noMoneyClickFreeCoins");
      if (auto* p = parentRef.get()) game(p);
    });
  }
  onRelease(closeBtn, [this, self] {
    game_.sounds().soundButtons();
    game_.platform().analytics->logEvent("noMoneyWindowExit");
    if (auto* me = self.get()) me->removeChildren();
  });
  onRelease(shopBtn, [this, self, parentRef] {
    game_.sounds().soundButtons();
    game_.platform().analytics->logEvent("noMoneyShowShop");
    if (auto* me = self.get()) me->removeChildren();
    if (auto* p = parentRef.get()) show(p);
  });
}

void Market::closeShop() {
  if (auto* g = shop_.get()) g->removeChildren();
}

void Market::show(engine::Group* parent) {
  closeShop();
  engine::Display& d = game_.engine().display();
  const double cx = d.contentWidth() / 2, cy = d.contentHeight() / 2;
  engine::Group* g = d.newGroup(parent);
  shop_ = g;
  shopParent_ = parent;

  addBlocker(d, g);
  addArt(d, g, "popup-big-935x680", cx, cy);
  addShadowedText(d, g, game_.translation()["shop"], cx, cy - 290, 50);
  addArt(d, g, "separator", cx, cy - 250);
  engine::Image* closeBtn = addArt(d, g, "close-btn", cx + 440, cy - 310);

  const double fx = cx - 270, fy = cy - 170;
  engine::Image* freeBtn = addArt(d, g, "bankomet-btn-green", fx, fy);
  addFreeCoinsLabel(d, g, game_.translation()["free"], game_.translation()["coins"], fx, fy);

  onRelease(closeBtn, [this] {
    game_.sounds().soundButtons();
    closeShop();
  });
  onRelease(freeBtn, [this] {
    game_.sounds().soundButtons();
    if (auto* p = shopParent_.get()) game(p);
  });
}

void Market::game(engine::Group* parent) {
  closeShop();
  shop_.reset();
  banknotes_.open(parent);
}

}  // namespace vandrel
