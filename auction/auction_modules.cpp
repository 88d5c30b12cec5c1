/*
 * Builds each engine on the first call that asks for it and returns the same object afterwards.
 */
#include "auction/auction_modules.h"

#include "auction/ebay_module.h"
#include "auction/ebay_network_module.h"

namespace vandrel::auction {

AuctionModules::AuctionModules(Game& game) : game_(game) {}

// Defined here, where both engine types are complete, as unique_ptr needs to delete them.
AuctionModules::~AuctionModules() = default;

EbayModule& AuctionModules::ebayModule() {
  if (!ebay_) ebay_ = std::make_unique<EbayModule>(game_);
  return *ebay_;
}

EbayNetworkModule& AuctionModules::ebayNetworkModule() {
  if (!network_) network_ = std::make_unique<EbayNetworkModule>(game_);
  return *network_;
}

}  // namespace vandrel::auction
