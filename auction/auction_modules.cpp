#include "auction/auction_modules.h"

#include "auction/ebay_module.h"

namespace vandrel::auction {

AuctionModules::AuctionModules(Game& game) : game_(game) {}

AuctionModules::~AuctionModules() = default;

EbayModule& AuctionModules::ebayModule() {
  if (!ebay_) ebay_ = std::make_unique<EbayModule>(game_);
  return *ebay_;
}

}  // namespace vandrel::auction
