#include "shell/ui/top_bar.h"

#include <string>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/notifications.h"
#include "shell/services/sounds.h"
#include "shell/services/timer_list.h"
#include "shell/ui/energy_refill.h"
#include "shell/ui/market.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {

namespace {
constexpr engine::Color kRepPositive{0.45, 0.9, 0.35, 1};
constexpr engine::Color kRepNegative{1.0, 0.45, 0.75, 1};
constexpr double kBarY = 38;

std::string number(long long n) { return std::to_string(n); }
}  // namespace

TopBarVariant TopBarVariant::worldMap() { return {}; }

TopBarVariant TopBarVariant::auctionBoard() {
  TopBarVariant v;
  v.menu = MenuButton{};
  v.showReputation = false;
  return v;
}

TopBarVariant TopBarVariant::offlineAuction(std::function<void()> menuAction,
                                            std::shared_ptr<int64_t> timeLast) {
  TopBarVariant v;
  v.menu = MenuButton{.click = true, .action = std::move(menuAction)};
  v.showReputation = false;
  v.timeLast = std::move(timeLast);
  return v;
}

TopBarVariant TopBarVariant::onlineAuction(std::function<void()> menuAction,
                                           std::shared_ptr<int64_t> timeLast) {
  TopBarVariant v = offlineAuction(std::move(menuAction), std::move(timeLast));
  v.menu->click = false;
  v.coinsTapClick = false;
  return v;
}

TopBarVariant TopBarVariant::warehouse(std::function<void()> onTick) {
  TopBarVariant v;
  v.menu = MenuButton{};
  v.onTick = std::move(onTick);
  return v;
}

TopBarVariant TopBarVariant::friends() {
  TopBarVariant v;
  v.menu = MenuButton{.click = false, .action = {}};
  v.energyTapClick = false;
  v.coinsTapClick = false;
  return v;
}

TopBarVariant TopBarVariant::inviteFriends() {
  TopBarVariant v = friends();
  v.whiteFigures = true;
  return v;
}

// What the tick and the handlers share; it outlives the screen when the tick does.
struct TopBar::State {
  explicit State(Game& g) : game(g) {}
  Game& game;
  TopBarVariant variant;
  engine::NodeRef<engine::Group> root;
  engine::Owner screen;  // the root's: the tick and the refill mark end with it
  std::shared_ptr<int64_t> timeLast;
  bool redeeming = false;
  engine::NodeRef<engine::Group> countdown, ready;
  engine::NodeRef<engine::Text> texts[10];  // checked copies of the five shadowed texts

  // The shadowed text at slot i, or nothing once the screen has gone.
  void write(int slot, const std::string& s) {
    for (int k : {slot * 2, slot * 2 + 1})
      if (auto* t = texts[k].get()) t->setText(s);
  }
  void setVisible(engine::NodeRef<engine::Group>& g, bool v) {
    if (auto* n = g.get()) n->isVisible = v;
  }
};

namespace {
enum Slot { kEnergy, kMoney, kRep, kTimer, kGet };
}

TopBar::TopBar(Game& game, engine::Group* root, TopBarVariant variant, engine::Group* barParent)
    : state_(std::make_shared<State>(game)) {
  State& s = *state_;
  s.variant = std::move(variant);
  s.root = root;
  s.screen = root->owner();
  s.timeLast = s.variant.timeLast ? s.variant.timeLast : std::make_shared<int64_t>(0);
  if (!s.variant.timeLast) *s.timeLast = game.getSetting("subversion").toInt();

  engine::Display& d = game.engine().display();
  const double cx = d.contentWidth() / 2;
  engine::Group* bar = d.newGroup(barParent ? barParent : root);
  group_ = bar;

  const double ex = cx - 270, mx = cx, rx = cx + 250;
  engine::Image* energyField = addArt(d, bar, "bar-energy", ex, kBarY);
  energyField->name = "energyField";
  const ShadowedText energyValue = addShadowedText(d, bar, number(game.getSetting("energy").toInt()), ex - 55, kBarY, 36);

  engine::Group* countdown = d.newGroup(bar);
  addArt(d, countdown, "stopwatch", ex + 25, kBarY);
  addArt(d, countdown, "stopwatch-arrow", ex + 25, kBarY + 2);
  const ShadowedText energyTimer = addShadowedText(d, countdown, "59:59", ex + 80, kBarY, 30);
  engine::Group* ready = d.newGroup(bar);
  const ShadowedText energyGet = addShadowedText(d, ready, game.translation()["get"], ex + 60, kBarY, 32);
  ready->isVisible = false;
  s.countdown = countdown;
  s.ready = ready;

  engine::Image* coinsField = addArt(d, bar, "bar-coins", mx, kBarY);
  coinsField->name = "coinsField";
  const ShadowedText moneyValue = addShadowedText(d, bar, number(game.getSetting("balance").toInt()), mx + 15, kBarY, 36);

  const long long rep = game.getSetting("reputation").toInt();
  engine::Group* repGroup = d.newGroup(bar);
  addArt(d, repGroup, "bar-karma", rx, kBarY);
  addArt(d, repGroup, rep < 0 ? "karma-negative" : "karma-positive", rx - 70, kBarY)->name = "repIcon";
  const ShadowedText repValue = addShadowedText(d, repGroup, number(rep), rx + 15, kBarY, 36);
  repValue.text->name = "repValue";
  if (!s.variant.whiteFigures) repValue.text->setFillColor(rep < 0 ? kRepNegative : kRepPositive);
  repGroup->isVisible = s.variant.showReputation;

  const ShadowedText* all[5] = {&energyValue, &moneyValue, &repValue, &energyTimer, &energyGet};
  for (int i = 0; i < 5; ++i) {
    s.texts[i * 2] = all[i]->text;
    s.texts[i * 2 + 1] = all[i]->shadow;
  }
  energyValue.text->name = "energyValue";
  moneyValue.text->name = "moneyValue";
  energyTimer.text->name = "energyTimer";
  energyGet.text->name = "energyGet";

  std::shared_ptr<State> st = state_;
  energyField->addTouchListener([st](const engine::TouchEvent& e) {
    TopBar::handleEnergy(st, e);
    return true;
  });
  coinsField->addTouchListener([st](const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Ended) return true;
    if (st->variant.coinsTapClick) st->game.sounds().soundButtons();
    if (auto* r = st->root.get()) st->game.market().show(r);
    return true;
  });

  if (s.variant.menu) {
    engine::Image* menuBtn = addArt(d, bar, "menu-btn", 55, kBarY);
    menuBtn->name = "menuButton";
    onRelease(menuBtn, [st] {
      Game& g = st->game;
      const auto& m = *st->variant.menu;
      if (m.click) g.sounds().soundButtons();
      // The map empties the timer list when the change to it happens.
      if (m.action) {
        m.action();
      } else {
        g.engine().scenes().gotoScene(scenes::worldmap);
      }
    });
  }

  tick_ = game.timers().add(root->owner(), 1000,
                            [st](const engine::TimerEvent&) { TopBar::tick(*st); });
}

bool TopBar::getEnergy(const engine::TouchEvent& e) {
  handleEnergy(state_, e);
  return true;
}

void TopBar::updateEnergyTimer() { tick(*state_); }

void TopBar::handleEnergy(const std::shared_ptr<State>& st, const engine::TouchEvent& e) {
  State& s = *st;
  if (e.phase != engine::TouchPhase::Ended || s.redeeming) return;
  Game& g = s.game;
  if (s.variant.energyTapClick) g.sounds().soundButtons();
  s.redeeming = true;
  const int64_t now = g.engine().clock().epochSeconds();
  if (refillDue(g.getSetting("subversion").toInt(), now)) {
    g.setSetting("energy", g.getSetting("energy").toInt() + Game::energyRedeemValue);
    g.setSetting("subversion", now);
    std::weak_ptr<State> weak = st;
    g.engine().timers().performWithDelay(s.screen, 100, [weak](const engine::TimerEvent&) {
      if (auto live = weak.lock()) live->redeeming = false;
    });
    g.sounds().soundButtons();
    *s.timeLast = g.getSetting("subversion").toInt();
    g.notifier().genNotification();
  } else {
    if (auto* r = s.root.get()) g.market().show(r);
    s.redeeming = false;
  }
}

void TopBar::tick(State& s) {
  Game& g = s.game;
  const int64_t now = g.engine().clock().epochSeconds();
  const RefillTick t = refillTick(*s.timeLast, now);
  switch (t.state) {
    case RefillState::Ready:
      s.setVisible(s.ready, true);
      s.setVisible(s.countdown, false);
      break;
    case RefillState::ClockBack:
      g.setSetting("energy", 0);
      g.setSetting("subversion", now);
      *s.timeLast = now;
      break;
    case RefillState::Counting:
      s.setVisible(s.countdown, true);
      s.setVisible(s.ready, false);
      break;
  }
  s.write(kTimer, t.text);
  s.write(kEnergy, number(g.getSetting("energy").toInt()));
  s.write(kMoney, number(g.getSetting("balance").toInt()));
  if (s.variant.onTick && s.root) s.variant.onTick();
}

}  // namespace vandrel
