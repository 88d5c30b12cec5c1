#pragma once
// The top bar of the three older scenes (leaderboard, car shop, keyboard settings): a menu
// button, the player's level and the energy field with the hourly refill. Unlike the other
// screens' bar it refills 5 + min(level - 1, 5), takes a refill more than 7200 s away for a
// clock set back, sends a tap before the refill is due to the car shop, shows no coins or
// reputation, and ticks on a timer of its own outside the shared list.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/display/display.h"
#include "engine/time/timers.h"
#include "legacy/older_refill.h"

namespace engine {
struct TouchEvent;
}

namespace vandrel {
class Game;
}

namespace vandrel::legacy {

class OlderTopBar {
 public:
  // The bar of showGUI, in the screen's root group (or in parent, a layer of it), with the
  // countdown rule applied once. The menu button removes root as it leaves; beforeMenu runs
  // first.
  OlderTopBar(Game& game, engine::Group* root, engine::Group* parent = nullptr,
              std::function<void()> beforeMenu = {});

  // `tickerTimer`: tickerMenu every second until stopTicker or until root goes.
  void startTicker();
  void stopTicker();
  engine::TimerId tickerTimer() const;

  // One tick: the countdown rule, then the energy figure from the store.
  void tickerMenu();
  // The energy field's handler.
  bool getEnergy(const engine::TouchEvent& e);

 private:
  struct State;
  static void tick(State& s);
  static void countdown(State& s);
  static void handleEnergy(State& s, const engine::TouchEvent& e);
  // The energy and its refill time in one action; false when neither was stored.
  static bool store(State& s, const OlderEnergy& e);
  std::shared_ptr<State> state_;
};

}  // namespace vandrel::legacy
