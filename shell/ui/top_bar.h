#pragma once
// The top bar: energy with the countdown to the hourly refill, coins and reputation. Every
// screen builds its own copy; the copies differ only in the points of TopBarVariant, which
// each screen spells out beside itself.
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

// What differs between the screens' bars. Each screen writes its own row as a plain value
// beside itself (the auction board's is auctionBoard());
// the rows of the design's table read:
//   world map        {}
//   auction board    {.menu = MenuButton{}, .showReputation = false}
//   offline auction  {.menu = MenuButton{.action = leave}, .showReputation = false}
//   online auction   {.menu = MenuButton{.click = false, .action = leave},
//                     .showReputation = false, .coinsTapClick = false}
//   (the auction screens read the refill time afresh on every entry, as the others do)
//   warehouse        {.menu = MenuButton{}, .onTick = the screen's own work}
//   friends          {.menu = MenuButton{.click = false}, .energyTapClick = false,
//                     .coinsTapClick = false}
//   invite friends   the friends' row with .whiteFigures = true
struct TopBarVariant {
  struct MenuButton {
    bool click = true;
    // Empty: go to the world map, which empties the timer list when it is entered.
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

  // The auction board's row: the menu button clicks and goes to the world map, and the
  // reputation is hidden.
  static TopBarVariant auctionBoard() { return {.menu = MenuButton{}, .showReputation = false}; }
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
  // The stored balance on the coin field now, without waiting for the tick.
  void showCoins();

  engine::TimerId tickTimer() const { return tick_; }
  // The bar's groups, for screens that move them to the top of a layer.
  engine::Group* group() const { return group_.get(); }

 private:
  struct State;
  static void handleEnergy(const std::shared_ptr<State>& st, const engine::TouchEvent& e);
  static void tick(State& s);
  void buildEnergy(engine::Group* bar, double x);
  void buildCoins(engine::Group* bar, double x);
  void buildReputation(engine::Group* bar, double x);
  void buildMenu(engine::Group* bar);

  std::shared_ptr<State> state_;
  engine::NodeRef<engine::Group> group_;
  engine::TimerId tick_ = 0;
};

}  // namespace vandrel
