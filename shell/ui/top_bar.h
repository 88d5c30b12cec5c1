#pragma once
// The top bar: energy with the countdown to the hourly refill, coins and reputation. Every
// screen builds its own copy; the copies differ only in the points of TopBarVariant, and
// each screen passes the preset named after it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/display/display.h"
#include "engine/time/timers.h"

namespace engine {
struct TouchEvent;
}

namespace vandrel {

class Game;

struct TopBarVariant {
  struct MenuButton {
    bool click = true;
    // Empty: empty the timer list and go to the world map.
    std::function<void()> action;
  };
  std::optional<MenuButton> menu;  // at the top left corner; none on the world map
  bool showReputation = true;
  bool energyTapClick = true;  // the click on every energy tap (a refill always clicks)
  bool coinsTapClick = true;
  // The reputation figure and the countdown stay white; only the icon shows the sign.
  bool whiteFigures = false;
  // Where the bar keeps the refill time its countdown runs from. Null: the bar's own copy,
  // read from the store when the bar is built. A screen whose module keeps the time across
  // entries hands in its own.
  std::shared_ptr<int64_t> timeLast;
  // Further work of the screen on every tick, after the bar's own.
  std::function<void()> onTick;

  static TopBarVariant worldMap();
  static TopBarVariant auctionBoard();
  static TopBarVariant offlineAuction(std::function<void()> menuAction, std::shared_ptr<int64_t> timeLast);
  static TopBarVariant onlineAuction(std::function<void()> menuAction, std::shared_ptr<int64_t> timeLast);
  static TopBarVariant warehouse(std::function<void()> onTick);
  static TopBarVariant friends();
  static TopBarVariant inviteFriends();
};

class TopBar {
 public:
  // drawBar: builds the bar in the screen's root group (or in barParent, such as the auction
  // board's scroll view, whose rows it scrolls with) and starts its tick in the shared timer
  // list, bound to root: the tick ends at the next killTimers or when the screen goes. The
  // shop popup always opens in root.
  TopBar(Game& game, engine::Group* root, TopBarVariant variant, engine::Group* barParent = nullptr);

  // The energy field's handler.
  bool getEnergy(const engine::TouchEvent& e);
  // The once-a-second tick.
  void updateEnergyTimer();

  engine::TimerId tickTimer() const { return tick_; }
  // The bar's groups, for screens that move them to the top of a layer.
  engine::Group* group() const { return group_.get(); }

 private:
  struct State;
  static void handleEnergy(const std::shared_ptr<State>& st, const engine::TouchEvent& e);
  static void tick(State& s);
  std::shared_ptr<State> state_;
  engine::NodeRef<engine::Group> group_;
  engine::TimerId tick_ = 0;
};

}  // namespace vandrel
