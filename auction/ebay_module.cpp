/*
 * Plays the player's side of an offline auction against computer bidders drawn from the game's
 * random generator. A raise goes through the shared book, a pass speeds up what is left, and the
 * name on the top bid decides between loss and win.
 */
#include "auction/ebay_module.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/services/sounds.h"

namespace vandrel::auction {

EbayModule::EbayModule(Game& game) : BiddingAuction(game) {
  game.random().seed(static_cast<std::mt19937::result_type>(game.engine().clock().epochSeconds()));
}

// Each bidder is built from lotValue_, so that must be set before; an amount of zero or less adds
// none.
void EbayModule::prepare(int64_t buyersAmount) {
  Game& g = game();
  for (int64_t i = 0; i < buyersAmount; ++i)
    bidders_.push_back(makeComputerBidder(g.random(), g.names().namesBase, static_cast<double>(lotValue_)));
}

void EbayModule::raise() {
  if (!book_.running()) return;
  Game& g = game();
  g.sounds().soundButtons();
  if (playerHoldsTopBid()) return;
  const int64_t bid = plainRaise(book_.bids());
  // A bid equal to the balance still goes through: with 500 coins, 500 is placed and 501 opens the
  // no-money popup.
  if (bid > g.getSetting("balance").toInt()) {
    openNoMoney();
    return;
  }
  placePlayerBid(bid);
  bidPanel().setRaiseGrey(true);
}

void EbayModule::pass() {
  game().sounds().soundButtons();
  usePass();
  book_.setCountdownStep(AuctionBook::kPassStep);
  // Swaps the pending bid timer for a 250 ms one, so the computer bidders' next turn does not wait
  // out the old delay.
  replaceBidTimer(kPassBidMs);
}

void EbayModule::announceResult(const Bid& top, int64_t price) {
  Game& g = game();
  // The winner is recognised by name alone, so playerName_ must stay the same from the player's
  // bids to the end.
  if (top.name != playerName_) {
    countAuction(g, {"played_games", "lost_games"});
    result_->showLoss(top, price, [this] { backToWorldmap(); });
    return;
  }
  win_ = true;
  countAuction(g, {"played_games", "wins"});
  for (const std::string& id : winAchievements(g.build(), aucType)) g.achievmentUnlock(id);
  g.sounds().soundAplo();
  result_->showWin([this] { openContainer(); });
}

}  // namespace vandrel::auction
