#pragma once
// The offline engine, module `ebay_module`: one auction of a generated container against
// computer bidders. Loaded once per run (it seeds the game's generator with the time then);
// `init` starts each auction afresh. The game scene writes the auction kind into `aucType`
// before init; the result reads it for the achievements.
#include <string>

#include "auction/bidding_auction.h"

namespace vandrel::auction {

class EbayModule final : public BiddingAuction {
 public:
  static constexpr int kPassBidMs = 250;

  explicit EbayModule(Game& game);

  // "bronze", "silver" or "gold"; "" until the game scene writes it.
  std::string aucType;

 private:
  void prepare(int64_t buyersAmount) override;
  void raise() override;
  void pass() override;
  void announceResult(const Bid& top, int64_t price) override;
};

}  // namespace vandrel::auction
