/*
 * Keeps a bid list and a countdown: append stores bids and refresh returns those from rowsShown_
 * on, so the caller must call markShown afterwards or they come back again.
 */
#include "auction/auction_book.h"

namespace vandrel::auction {

namespace {
constexpr double kLiftBelow = 5;
constexpr double kLift = 5;
constexpr double kEndsBelow = 1;
}  // namespace

void AuctionBook::append(Bid bid, bool liftNow) {
  lastBidder_ = bid.name;
  bids_.push_back(std::move(bid));
  if (liftNow) liftCountdown();
}

void AuctionBook::liftCountdown() {
  if (countdown_ < kLiftBelow) countdown_ += kLift;
}

AuctionBook::Refresh AuctionBook::refresh() {
  Refresh r;
  if (running_) {
    for (size_t i = rowsShown_; i < bids_.size(); ++i) {
      r.shown.push_back(bids_[i]);
      liftCountdown();
    }
  }
  // This precedes the end test, so an auction without bids never ends here.
  if (bids_.empty() && countdown_ < kEndsBelow) countdown_ = kStartSeconds;
  if (running_ && countdown_ < kEndsBelow) {
    running_ = false;
    r.ends = true;
  }
  return r;
}

}  // namespace vandrel::auction
