#pragma once
// The auction engines of one run. Each is loaded on its first use and then kept for the rest
// of the run, so its module state lasts from auction to auction; `init` starts each auction.
#include <memory>

namespace vandrel {
class Game;
}

namespace vandrel::auction {

class EbayModule;
class EbayNetworkModule;

class AuctionModules {
 public:
  explicit AuctionModules(Game& game);
  ~AuctionModules();
  AuctionModules(const AuctionModules&) = delete;
  AuctionModules& operator=(const AuctionModules&) = delete;

  // `ebay_module`, the offline engine.
  EbayModule& ebayModule();
  // `ebay_network_module`, the online engine.
  EbayNetworkModule& ebayNetworkModule();

 private:
  Game& game_;
  std::unique_ptr<EbayModule> ebay_;
  std::unique_ptr<EbayNetworkModule> network_;
};

}  // namespace vandrel::auction
