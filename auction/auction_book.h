#pragma once
// The record of one running auction that both engines keep the same way: the bid list, the
// countdown with its five-second rule, how many bids are shown as rows, and the end test.
// No display here; the engines draw what it says.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "auction/bid_rules.h"

namespace vandrel::auction {

class AuctionBook {
 public:
  static constexpr double kStartSeconds = 5;
  static constexpr double kStep = 0.5;
  static constexpr double kPassStep = 1;

  // A fresh auction: running, 5 seconds, step 0.5, no bids, nothing shown, no last bidder.
  void reset() { *this = AuctionBook{}; }

  bool running() const { return running_; }
  void end() { running_ = false; }

  const std::vector<Bid>& bids() const { return bids_; }
  const Bid* top() const { return bids_.empty() ? nullptr : &bids_.back(); }
  // The bidder of the last bid; none before the first bid of the auction.
  const std::optional<std::string>& lastBidder() const { return lastBidder_; }

  double countdown() const { return countdown_; }
  double countdownStep() const { return step_; }
  void setCountdownStep(double step) { step_ = step; }
  // One tick takes the step off.
  void tickDown() { countdown_ -= step_; }

  // A bid joins the list and its bidder becomes the last bidder. The player's raise (and a
  // bid received from a room) lifts the countdown at once; a computer bid waits for the
  // refresh that shows it.
  void append(Bid bid, bool liftNow);
  // Below 5 seconds left, 5 more.
  void liftCountdown();

  // One refresh, before its rows are drawn: the bids not yet shown, oldest first, each
  // lifting the countdown by the five-second rule; then, with no bid at all, the countdown
  // goes back to 5 once it falls below 1; and whether the auction ends now (it ends at most
  // once).
  struct Refresh {
    std::vector<Bid> shown;
    bool ends = false;
  };
  Refresh refresh();
  // After the refresh's rows: every bid of the list counts as shown.
  void markShown() { rowsShown_ = bids_.size(); }
  size_t rowsShown() const { return rowsShown_; }

 private:
  bool running_ = true;
  std::vector<Bid> bids_;
  std::optional<std::string> lastBidder_;
  double countdown_ = kStartSeconds;
  double step_ = kStep;
  size_t rowsShown_ = 0;
};

}  // namespace vandrel::auction
