#pragma once
// What both bidding engines share, built once: the auction record, the bid panel, the bid
// rows, the top bar and its menu rule, the result popup, the two repeating timers with the
// tick and the refresh. An engine adds its own raise, pass and outcome through the hooks
// below; the offline engine also brings computer bidders, the online one the room.
//
//   init:    panel, rows, bar, `timerRefresh` (100 ms) and `timerBid` (500 ms), `games` + 1
//   tick:    a computer bid may be tried, the countdown steps down and is shown
//   refresh: new bids become rows and lift the countdown; below 1 second the auction ends
//   end:     the result popup's frame, the last two rows' looks, then the engine's outcome
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "auction/auction_book.h"
#include "auction/auction_engine.h"
#include "auction/auction_result.h"
#include "auction/bid_panel.h"
#include "auction/bid_rows.h"
#include "auction/computer_bidders.h"
#include "auction/unpacking_screen.h"
#include "engine/time/timers.h"
#include "shell/ui/top_bar.h"

namespace vandrel::auction {

class BiddingAuction : public AuctionEngine {
 public:
  static constexpr int kRefreshMs = 100;
  static constexpr int kBidMs = 500;
  static constexpr int64_t kBidChance = 2;

  ~BiddingAuction() override;

  // `init`: resets everything of one auction and starts it.
  void init(const AuctionStage& stage, std::shared_ptr<ObjectArray> objects, int64_t buyersAmount,
            int64_t lotValue) final;

  // Where the running auction stands; the online engine appends the room's bids to it.
  const AuctionBook& book() const { return book_; }
  const std::vector<ComputerBidder>& computerBidders() const { return bidders_; }
  // Set by a win that the result shows; the top bar's menu reads it.
  bool winFlag() const { return win_; }
  // The name the player's bids carry and are told by.
  const std::string& playerName() const { return playerName_; }
  const BidPanel* panel() const { return panel_.get(); }
  const BidRows* rows() const { return rows_.get(); }
  // The unpacking screen after a win; null before the container is opened.
  UnpackingScreen* unpacking() const { return unpacking_.get(); }

  // `bidTick` and `refreshBids`, run by the timers; public for the benchmark.
  void bidTick();
  void refreshBids();

 protected:
  explicit BiddingAuction(Game& game);
  Game& game() const { return game_; }

  // The engine's own steps of init, after the shared reset: the offline engine makes its
  // computer bidders here.
  virtual void prepare(int64_t buyersAmount) { (void)buyersAmount; }
  // A touch that ended on the raise or the pass button.
  virtual void raise() = 0;
  virtual void pass() = 0;
  // After the result popup's frame and the rows' end looks: the win or the loss.
  virtual void announceResult(const Bid& top, int64_t price) = 0;
  // The screen's row of the top bar; its menu button calls menuTapped unless told otherwise.
  virtual TopBarVariant barVariant();
  // Whether the tick's raise label moves its coin (the online engine's does not).
  virtual bool tickMovesCoin() const { return true; }
  // What the win's open-container button takes off the balance: the top bid.
  virtual int64_t winningPrice() const;

  // Shared steps the engines call.
  bool playerHoldsTopBid() const;
  // The player's bid joins the list at once: it lifts the countdown and the raise label
  // shows the step over it.
  void placePlayerBid(int64_t value);
  // The panel the engines update: the raise label, the dimming, the raise button's grey
  // filter while the player's own bid stands on top.
  BidPanel& bidPanel() { return *panel_; }
  // Pass: every tick tries a computer bid from now on, without cool-down.
  void usePass();
  // A new `timerBid` in place of the old one.
  void replaceBidTimer(int periodMs);
  // The no-money popup for coins, in the engine's popup group at the layer's origin.
  void openNoMoney();
  // The top bar's menu: during the auction back to the world map; after a win the unpacking
  // screen's rule.
  void menuTapped();
  // The win's open-container button: the winning bid paid, then the unpacking screen; a
  // payment that could not be stored leads back to the world map.
  void openContainer();
  // The loss's continue button.
  void backToWorldmap();
  // The auction screen's life: work bound to it ends when the screen goes.
  engine::Owner screenOwner() const;

  AuctionBook book_;
  std::vector<ComputerBidder> bidders_;
  int64_t bidChance_ = kBidChance;
  bool passed_ = false;
  bool win_ = false;
  int64_t lotValue_ = 0;
  std::string playerName_;
  std::shared_ptr<ObjectArray> objects_;
  std::unique_ptr<ResultPopup> result_;

 private:
  void showAuctionResult();
  // What the unpacking screen after a win stands on.
  UnpackingHost unpackingHost(int64_t pricePaid);
  // The unpacking's settlement rule and way back.
  virtual bool online() const { return false; }

  Game& game_;
  engine::NodeRef<engine::Group> layer_, popups_, container_, list_;
  std::unique_ptr<UnpackingScreen> unpacking_;
  std::unique_ptr<BidPanel> panel_;
  std::unique_ptr<BidRows> rows_;
  std::unique_ptr<TopBar> bar_;
  engine::TimerId timerRefresh_ = 0, timerBid_ = 0;
};

}  // namespace vandrel::auction
