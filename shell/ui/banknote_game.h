#pragma once
// The free-coins game: banknotes pulled upwards off a stack that never runs out. Each note
// pulled far enough pays into the stored balance at once.
#include "engine/display/display.h"
#include "shell/ui/popup_parts.h"

namespace engine {
struct TouchEvent;
}

namespace vandrel {

class Game;

// The payment of one pulled note, by the counter's shown number.
inline int notePayment(long long counter) { return counter > 100 ? 1 : 3; }
inline constexpr double kNotePullThreshold = 250;
inline constexpr double kNoteRestY = 234;  // below the window's centre

class BanknoteGame {
 public:
  explicit BanknoteGame(Game& game) : game_(game) {}

  // Opens the game in parent; the caller has already closed the shop popup.
  void open(engine::Group* parent);
  // The top banknote's touch handler.
  bool dragNote(const engine::TouchEvent& e);

 private:
  void close();
  void pay();

  Game& game_;
  engine::NodeRef<engine::Group> popup_, window_, ribbon_;
  engine::NodeRef<engine::Text> scoreName_, scoreNameS_;
  engine::NodeRef<engine::Image> note_;
  double initY_ = kNoteRestY;
  bool focused_ = false;
  // A note pulled far enough fades away; it takes no touch until it is back on the stack.
  bool pulled_ = false;
  double offset_ = 0;
};

}  // namespace vandrel
