#pragma once
// How an auction ends: the container price of the loss popup, the counters and achievements a
// result adds, and the result popup itself (title, then the win or the loss layout). The
// engines decide when and which; the online engine shows its win only once the server agrees.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "auction/auction_engine.h"
#include "auction/bid_rules.h"
#include "engine/display/display.h"
#include "shell/screens/modal_popup.h"

namespace vandrel {
class Game;
struct BuildSettings;
}  // namespace vandrel

namespace vandrel::auction {

// The loss popup's figures stop here, both ways: its figure column holds nine digits, and no
// container of this game comes near a billion coins (an item's price may come from outside).
inline constexpr int64_t kMaxShownFigure = 999'999'999;

// For each object price × condition factor, and for each content of a box price ×
// `item_amount` × its condition factor; rounded to the nearest whole number, a half upward,
// and held within ±kMaxShownFigure. Neither `has_value` nor an object's own amount counts.
int64_t containerPrice(const ObjectArray& objects);

// Adds 1 to each of the settings as one player action: all of them or none.
bool countAuction(Game& game, std::initializer_list<std::string_view> keys);

// The achievements a win unlocks: the auction win, and the gold or silver win by the kind.
std::vector<std::string> winAchievements(const BuildSettings& build, std::string_view aucType);

// The popup that ends an auction, in the engine's popup group: a black layer that swallows
// every touch, the popup picture with its separator and the title `sales_finished`. The
// engine adds one of the two layouts; each layout's button clicks, empties the popup group
// and then acts.
class ResultPopup {
 public:
  ResultPopup(Game& game, engine::Group* popupGroup);

  // `congrats`, `ywts`, `nyc`, `open_container` and the button `open` over `container`.
  void showWin(std::function<void()> onOpen);
  // `winner` over the winner's name, then what the player spent (the winning bid), the
  // container price and what the player earned (their difference, pink below 0, else green),
  // each held within ±kMaxShownFigure, and the button `continue`.
  void showLoss(const Bid& winning, int64_t price, std::function<void()> onContinue);

 private:
  engine::Group* group() const { return popup_.group(); }

  Game& game_;
  ModalPopup popup_;
};

}  // namespace vandrel::auction
