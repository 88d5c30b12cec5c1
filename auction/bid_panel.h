#pragma once
// The bid panel of an auction screen, one group that dims as a whole: the raise button with
// its label and coin, the pass button, the title `bids` with the stopwatch, and the countdown
// as minutes, a colon and seconds. Every text has its dark copy, and both change together.
// The engines update it by what it shows; the nodes carry the names the design gives them
// (`raiseButton`, `raiseButtonValue`, `raiseButtonIcon`, `bidsTimeArrow`,
// `bidsTimeTextMinutes`, `bidsTimeTextDots`, `bidsTimeText`).
#include <cstdint>
#include <functional>

#include "engine/display/display.h"
#include "shell/ui/popup_parts.h"

namespace vandrel {
class Game;
}

namespace vandrel::auction {

class BidPanel {
 public:
  // onRaise and onPass run when a touch ends on their button.
  BidPanel(Game& game, engine::Group* parent, std::function<void()> onRaise,
           std::function<void()> onPass);

  engine::Group* group() const { return group_.get(); }

  // The raise label shows step; the coin moves beside it unless told otherwise.
  void showRaiseStep(int64_t step, bool moveCoin = true);
  // Alpha 0.5 for the rest of the auction.
  void dim();
  bool dimmed() const;
  // The raise button's grey filter while the player holds the top bid.
  void setRaiseGrey(bool grey);
  // Minutes and seconds of the countdown, the colon switched, the hand turned in 100 ms.
  void showCountdown(double countdown);

 private:
  void placeCoin();

  Game& game_;
  engine::NodeRef<engine::Group> group_;
  engine::NodeRef<engine::Image> raise_, coin_, hand_;
  ShadowedText value_, minutes_, dots_, seconds_;
};

}  // namespace vandrel::auction
