/*
 * Builds the bar's fields as display nodes and keeps their figures in step with the stored
 * settings once a second. The constructor fills a shared State, lets the build methods put their
 * nodes into it, and then adds the tick. Listeners and tick hold the State by shared pointer, so
 * they go on working when the TopBar object itself has gone. A tap on the energy field either
 * takes a due refill or opens the market. It writes the settings and the shared refill time, and
 * the next tick shows the result.
 */
#include "shell/ui/top_bar.h"

#include <string>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/notifications.h"
#include "shell/services/player_action.h"
#include "shell/services/sounds.h"
#include "shell/services/timer_list.h"
#include "shell/ui/energy_refill.h"
#include "shell/ui/market.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/text_styles.h"

namespace vandrel {

namespace {

// The bar's layout, tied to its art. Every piece sits on the bar's line; the three fields'
// x is from the content area's centre and each piece's from its field, the menu button's
// from the left edge.
constexpr double kBarY = 38;
// With a content width of 1024 the centre is 512, so the energy field sits at 242 and its figure
// at 242 - 55 = 187.
constexpr double kEnergyX = -270, kCoinsX = 0, kRepX = 250, kMenuX = 55;
constexpr double kFigureSize = 36;  // the energy, coins and reputation figures
constexpr double kEnergyFigureDx = -55, kCoinsFigureDx = 15, kRepFigureDx = 15;
constexpr double kStopwatchDx = 25, kStopwatchArrowDy = 2;
constexpr double kCountdownDx = 80, kCountdownSize = 30;
constexpr double kGetDx = 60, kGetSize = 32;
constexpr double kRepIconDx = -70;

// Each slot owns two neighbouring entries of State::texts. kGet, slot 4, takes entries 8 and 9,
// the last of the ten, so a further slot needs a longer array.
enum Slot { kEnergy, kMoney, kRep, kTimer, kGet };

std::string number(long long n) { return std::to_string(n); }
}  // namespace

// What the tick and the handlers share; it lives as long as the bar's nodes or the TopBar.
struct TopBar::State {
  explicit State(Game& g) : game(g) {}
  Game& game;
  TopBarVariant variant;
  engine::NodeRef<engine::Group> root;
  engine::Owner screen;  // the root's: the tick and the refill mark end with it
  std::shared_ptr<int64_t> timeLast;
  // True while a tap is handled and for 100 ms after a refill; taps that end in that time are
  // dropped.
  bool redeeming = false;
  engine::NodeRef<engine::Group> countdown, ready;
  engine::NodeRef<engine::Text> texts[10];  // checked copies of the five shadowed texts

  // Checked copies of a shadowed text and its black copy, by slot.
  void keep(int slot, const ShadowedText& t) {
    texts[slot * 2] = t.text;
    texts[slot * 2 + 1] = t.shadow;
  }
  // The shadowed text at slot i, or nothing once the screen has gone.
  void write(int slot, const std::string& s) {
    for (int k : {slot * 2, slot * 2 + 1})
      if (auto* t = texts[k].get()) t->setText(s);
  }
  void setVisible(engine::NodeRef<engine::Group>& g, bool v) {
    if (auto* n = g.get()) n->isVisible = v;
  }
};

TopBar::TopBar(Game& game, engine::Group* root, TopBarVariant variant, engine::Group* barParent)
    : state_(std::make_shared<State>(game)) {
  State& s = *state_;
  s.variant = std::move(variant);
  s.root = root;
  s.screen = root->owner();
  // The pointer itself is shared with a screen that hands one in, so a refill taken here also
  // moves that screen's time. Its value is used as it comes; only the bar's own copy is loaded
  // from the store.
  s.timeLast = s.variant.timeLast ? s.variant.timeLast : std::make_shared<int64_t>(0);
  if (!s.variant.timeLast) *s.timeLast = game.getSetting("subversion").toInt();

  engine::Display& d = game.display();
  const double cx = d.contentWidth() / 2;
  engine::Group* bar = d.newGroup(barParent ? barParent : root);
  group_ = bar;
  buildEnergy(bar, cx + kEnergyX);
  buildCoins(bar, cx + kCoinsX);
  buildReputation(bar, cx + kRepX);
  if (s.variant.menu) buildMenu(bar);

  // The timer's copy of the pointer keeps the State alive without the TopBar.
  std::shared_ptr<State> st = state_;
  tick_ = game.timers().add(s.screen, 1000, [st](const engine::TimerEvent&) { TopBar::tick(*st); });
}

void TopBar::buildEnergy(engine::Group* bar, double x) {
  State& s = *state_;
  Game& game = s.game;
  engine::Display& d = game.display();
  engine::Image* field = addArt(d, bar, "bar-energy", x, kBarY);
  field->name = "energyField";
  const ShadowedText value = addShadowedText(d, bar, number(game.getSetting("energy").toInt()),
                                             x + kEnergyFigureDx, kBarY, kFigureSize);
  value.text->name = "energyValue";

  // The countdown and the "get" label overlap on the field, so each has its own group and the tick
  // swaps them. Until a tick has run, the placeholder 59:59 shows and the label is hidden.
  engine::Group* countdown = d.newGroup(bar);
  addArt(d, countdown, "stopwatch", x + kStopwatchDx, kBarY);
  addArt(d, countdown, "stopwatch-arrow", x + kStopwatchDx, kBarY + kStopwatchArrowDy);
  const ShadowedText timer =
      addShadowedText(d, countdown, "59:59", x + kCountdownDx, kBarY, kCountdownSize);
  timer.text->name = "energyTimer";
  engine::Group* ready = d.newGroup(bar);
  const ShadowedText get =
      addShadowedText(d, ready, game.translation()["get"], x + kGetDx, kBarY, kGetSize);
  get.text->name = "energyGet";
  ready->isVisible = false;
  s.countdown = countdown;
  s.ready = ready;
  s.keep(kEnergy, value);
  s.keep(kTimer, timer);
  s.keep(kGet, get);

  std::shared_ptr<State> st = state_;
  field->addTouchListener([st](const engine::TouchEvent& e) {
    TopBar::handleEnergy(st, e);
    return true;
  });
}

void TopBar::buildCoins(engine::Group* bar, double x) {
  State& s = *state_;
  engine::Display& d = s.game.display();
  engine::Image* field = addArt(d, bar, "bar-coins", x, kBarY);
  field->name = "coinsField";
  const ShadowedText value = addShadowedText(d, bar, number(s.game.getSetting("balance").toInt()),
                                             x + kCoinsFigureDx, kBarY, kFigureSize);
  value.text->name = "moneyValue";
  s.keep(kMoney, value);

  std::shared_ptr<State> st = state_;
  field->addTouchListener([st](const engine::TouchEvent& e) {
    // Only the end of a touch acts, so one tap opens the market once.
    if (e.phase != engine::TouchPhase::Ended) return true;
    if (st->variant.coinsTapClick) st->game.sounds().soundButtons();
    if (auto* r = st->root.get()) st->game.market().show(r);
    return true;
  });
}

// The sign is read once, here: a reputation of 0 counts as positive. The tick does not refresh
// this field, so figure, icon and colour hold until a bar is built again.
void TopBar::buildReputation(engine::Group* bar, double x) {
  State& s = *state_;
  engine::Display& d = s.game.display();
  const long long rep = s.game.getSetting("reputation").toInt();
  engine::Group* group = d.newGroup(bar);
  addArt(d, group, "bar-karma", x, kBarY);
  addArt(d, group, rep < 0 ? "karma-negative" : "karma-positive", x + kRepIconDx, kBarY)->name =
      "repIcon";
  const ShadowedText value =
      addShadowedText(d, group, number(rep), x + kRepFigureDx, kBarY, kFigureSize);
  value.text->name = "repValue";
  if (!s.variant.whiteFigures) value.text->setFillColor(rep < 0 ? kNegativePink : kPositiveGreen);
  // A hidden field is still built in full; only its group's visibility differs.
  group->isVisible = s.variant.showReputation;
  s.keep(kRep, value);
}

// Needs variant.menu to be set, which the constructor checks before the call; the handler
// dereferences it without a further test.
void TopBar::buildMenu(engine::Group* bar) {
  engine::Image* button = addArt(state_->game.display(), bar, "menu-btn", kMenuX, kBarY);
  button->name = "menuButton";
  std::shared_ptr<State> st = state_;
  onRelease(button, [st] {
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

bool TopBar::getEnergy(const engine::TouchEvent& e) {
  handleEnergy(state_, e);
  return true;
}

void TopBar::updateEnergyTimer() { tick(*state_); }

void TopBar::showCoins() { state_->write(kMoney, number(state_->game.getSetting("balance").toInt())); }

// Takes the shared pointer, not a plain State, because the delayed reset below needs a weak
// pointer made from it.
void TopBar::handleEnergy(const std::shared_ptr<State>& st, const engine::TouchEvent& e) {
  State& s = *st;
  if (e.phase != engine::TouchPhase::Ended || s.redeeming) return;
  Game& g = s.game;
  if (s.variant.energyTapClick) g.sounds().soundButtons();
  // Both branches must clear this again, the refill after its delay and the market at once, or the
  // field would stop answering taps.
  s.redeeming = true;
  const int64_t now = g.engine().clock().epochSeconds();
  // The stored time decides here, not *timeLast, which only drives the display.
  if (refillDue(g.getSetting("subversion").toInt(), now)) {
    // The energy and the time of the refill together, or the refill could be taken twice.
    playerAction(g.db_storage(), [&] {
      // The refill is added to what is left, with no upper limit applied here.
      g.setSetting("energy", g.getSetting("energy").toInt() + Game::energyRedeemValue);
      g.setSetting("subversion", now);
    });
    // A weak pointer, so that the waiting timer does not keep the State alive just to reset a
    // flag.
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

// Judges the refill time against the clock, then redraws. The settings are read after the switch,
// so an energy figure changed in it shows in the same tick.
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
      // Energy drops to 0 and the wait starts again from now, both written in one action.
      // *timeLast has to move as well, or the next tick would be judged against the old time. The
      // two groups keep their visibility until then.
      playerAction(g.db_storage(), [&] {
        g.setSetting("energy", 0);
        g.setSetting("subversion", now);
      });
      *s.timeLast = now;
      break;
    case RefillState::Counting:
      s.setVisible(s.countdown, true);
      s.setVisible(s.ready, false);
      break;
  }
  s.write(kTimer, t.text);
  // Reading the store on every tick brings in changes made elsewhere in the game without a call to
  // the bar.
  s.write(kEnergy, number(g.getSetting("energy").toInt()));
  s.write(kMoney, number(g.getSetting("balance").toInt()));
  // Runs last, so the screen's work finds the bar up to date, and only while the root group still
  // exists.
  if (s.variant.onTick && s.root) s.variant.onTick();
}

}  // namespace vandrel
