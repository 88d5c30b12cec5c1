/*
 * Draws the older scenes' bar and keeps its energy field running. The constructor places the parts
 * and fills a State that the touch listeners and the timer share, so it lives as long as one of
 * them holds it, even after the bar object is gone. Each tick applies the countdown rule and then
 * refreshes the figure from the settings, while a tap either stores a refill or leaves for the
 * shop. Both changes to the energy go through store.
 */
#include "legacy/older_top_bar.h"

#include <string>

#include "engine/engine.h"
#include "legacy/legacy_parts.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/notifications.h"
#include "shell/services/player_action.h"
#include "shell/services/sounds.h"

namespace vandrel::legacy {

namespace {
// Tied to the bar's art: everything sits on the bar's line; the menu button and the level
// field are placed from the left edge, the energy field from the right.
constexpr double kBarY = 40;
constexpr double kMenuX = 50;
constexpr double kLevelX = 220, kLevelSize = 30;
constexpr double kEnergyRight = 150;
constexpr double kFigureDy = -14, kFigureSize = 30;      // upper half of the energy field
constexpr double kCountdownDy = 16, kCountdownSize = 24;  // lower half
}  // namespace

struct OlderTopBar::State {
  explicit State(Game& g) : game(g) {}
  Game& game;
  std::function<void()> beforeMenu;
  engine::NodeRef<engine::Group> root;
  engine::Owner screen;
  // The bar's copy of the stored refill time, read by the countdown. A reset that could not be
  // stored moves it on while the setting stays behind.
  int64_t timeLast = 0;
  bool busy = false;
  engine::TimerId ticker = 0;
  engine::NodeRef<engine::Text> figure, figureShadow, clock, clockShadow;

  // Sets a text and its shadow together. Either node may be gone, so each is checked on its own.
  static void write(engine::NodeRef<engine::Text>& a, engine::NodeRef<engine::Text>& b,
                    const std::string& s) {
    if (auto* t = a.get()) t->setText(s);
    if (auto* t = b.get()) t->setText(s);
  }
};

OlderTopBar::OlderTopBar(Game& game, engine::Group* root, engine::Group* parent,
                         std::function<void()> beforeMenu)
    : state_(std::make_shared<State>(game)) {
  State& s = *state_;
  s.beforeMenu = std::move(beforeMenu);
  s.root = root;
  s.screen = root->owner();
  s.timeLast = game.getSetting("subversion").toInt();

  engine::Display& d = game.display();
  engine::Group* bar = d.newGroup(parent ? parent : root);
  bar->name = "olderTopBar";
  engine::Image* strip = addArt(d, bar, "topbar", d.contentWidth() / 2, kBarY);
  strip->setSize(d.contentWidth(), strip->height());

  engine::Image* menu = addArt(d, bar, "menu", kMenuX, kBarY);
  menu->name = "menuButton";
  std::shared_ptr<State> st = state_;
  menu->addTouchListener([st](const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Ended) return true;
    if (st->beforeMenu) st->beforeMenu();
    leaveToMenu(st->game, st->root.get());
    return true;
  });

  addArt(d, bar, "topbar-level", kLevelX, kBarY);
  const std::string level =
      game.translation()["level"] + ":" + std::to_string(game.getSetting("level").toInt());
  addLabel(d, bar, level, kLevelX, kBarY, kLevelSize).text->name = "levelValue";

  const double ex = d.contentWidth() - kEnergyRight;
  engine::Image* field = addArt(d, bar, "topbar-energy", ex, kBarY);
  field->name = "energyField";
  const ShadowedText figure =
      addLabel(d, bar, std::to_string(game.getSetting("energy").toInt()), ex, kBarY + kFigureDy,
               kFigureSize);
  figure.text->name = "energyValue";
  const ShadowedText clock = addLabel(d, bar, "0:00", ex, kBarY + kCountdownDy, kCountdownSize);
  clock.text->name = "energyTimer";
  s.figure = figure.text;
  s.figureShadow = figure.shadow;
  s.clock = clock.text;
  s.clockShadow = clock.shadow;
  field->addTouchListener([st](const engine::TouchEvent& e) {
    handleEnergy(*st, e);
    return true;
  });

  // Replaces the placeholder 0:00 before the first tick. It can already forfeit the energy, and
  // the figure drawn above then catches up on a tick.
  countdown(s);
}

void OlderTopBar::startTicker() {
  // Without this a second start would overwrite the id of a running timer, and stopTicker could no
  // longer cancel it.
  stopTicker();
  std::shared_ptr<State> st = state_;
  st->ticker = st->game.engine().timers().performWithDelay(
      st->screen, 1000,
      [st](const engine::TimerEvent&) { tick(*st); }, 0);
}

void OlderTopBar::stopTicker() {
  if (state_->ticker) state_->game.engine().timers().cancel(state_->ticker);
  state_->ticker = 0;
}

engine::TimerId OlderTopBar::tickerTimer() const { return state_->ticker; }

void OlderTopBar::tickerMenu() { tick(*state_); }

void OlderTopBar::tick(State& s) {
  countdown(s);
  // Read after the countdown, so a forfeit shows in the same tick. A refill by tap also appears
  // here, since handleEnergy writes no text.
  State::write(s.figure, s.figureShadow, std::to_string(s.game.getSetting("energy").toInt()));
}

bool OlderTopBar::getEnergy(const engine::TouchEvent& e) {
  handleEnergy(*state_, e);
  return true;
}

// remaining < 0: the refill is due; above the limit: the clock went back, and the energy is
// forfeited with the clock restarted now; otherwise the countdown ("0:00" at 0).
void OlderTopBar::countdown(State& s) {
  Game& g = s.game;
  const int64_t now = g.engine().clock().epochSeconds();
  const RefillTick t = olderRefillTick(s.timeLast, now);
  std::string text = t.text;
  if (t.state == RefillState::Ready) text = g.translation()["get"];
  // The text was taken before the reset, so this tick still shows the old result and the next one
  // counts from now.
  if (const std::optional<OlderEnergy> reset = olderClockBack(s.timeLast, now)) {
    store(s, *reset);
    // Counted from now either way: a reset that could not be stored is tried again on the
    // next entry, not every second.
    s.timeLast = now;
  }
  State::write(s.clock, s.clockShadow, text);
}

bool OlderTopBar::store(State& s, const OlderEnergy& e) {
  Game& g = s.game;
  // Both settings go in one action: energy stored without its time would leave the same refill due
  // again.
  const bool stored = playerAction(g.db_storage(), [&] {
    g.setSetting("energy", e.energy);
    g.setSetting("subversion", e.subversion);
  });
  if (!stored) g.engine().console().line("older top bar: the energy could not be stored; it stays as it was");
  return stored;
}

void OlderTopBar::handleEnergy(State& s, const engine::TouchEvent& e) {
  if (e.phase != engine::TouchPhase::Ended || s.busy) return;
  Game& g = s.game;
  // Busy before anything that might come back here, the click included.
  s.busy = true;
  g.sounds().soundButtons();
  const int64_t now = g.engine().clock().epochSeconds();
  // Taken from the settings, not from timeLast, which may have moved on without being stored.
  const OlderEnergy stored{g.getSetting("energy").toInt(), g.getSetting("subversion").toInt()};
  if (const std::optional<OlderEnergy> refill = olderRefillOnTap(stored, g.getSetting("level").toInt(), now)) {
    if (store(s, *refill)) {
      g.notifier().genNotification();
      // Moves only after a successful store; otherwise the stored refill stays due and another tap
      // can try again.
      s.timeLast = now;
    }
  } else {
    // Stopped before the scene change is asked for, so the bar does not go on ticking behind the
    // shop.
    if (s.ticker) g.engine().timers().cancel(s.ticker);
    s.ticker = 0;
    g.engine().scenes().gotoScene(scenes::shop);
  }
  s.busy = false;
}

}  // namespace vandrel::legacy
