#pragma once
// The coin popups (module `money_module`, the shell's `market`): the no-money popup, the
// shop popup and the free-coins game. Loaded once at start; its state is private.
#include "engine/display/display.h"
#include "shell/ui/banknote_game.h"

namespace vandrel {

class Game;

// What is short when a no-money popup opens; any other number reads as coins without the
// free-coins button.
enum NoMoneyKind { kNoEnergy = 1, kNoCoins = 2 };

class Market {
 public:
  // Loading seeds the game's random generator with the current time in seconds.
  explicit Market(Game& game);

  // A popup of its own in parent; several can stand at once.
  void noMoney(int kind, engine::Group* parent);
  // The one shop popup, replacing any open one; remembers parent for its free-coins button.
  void show(engine::Group* parent);
  // The free-coins game in parent; closes an open shop popup first.
  void game(engine::Group* parent);
  void killAll() {}

 private:
  void closeShop();

  Game& game_;
  engine::NodeRef<engine::Group> shop_;
  engine::NodeRef<engine::Group> shopParent_;
  BanknoteGame banknotes_;
};

}  // namespace vandrel
