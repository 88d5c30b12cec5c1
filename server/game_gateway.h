#pragma once
// "/brimvault/gateway.php": the rooms of online auctions (addRoom, getRoom) and their bids and
// win (updateBid, win).
#include "server/gateway.h"

namespace vandrel::server {

class RoomStore;

class GameGateway : public Gateway {
 public:
  explicit GameGateway(RoomStore& rooms) : rooms_(rooms) {}
  std::string_view path() const override { return "/brimvault/gateway.php"; }
  GatewayReply handle(const Form& form) override;

 private:
  GatewayReply addRoom(const Form& form);
  GatewayReply getRoom(const Form& form);
  GatewayReply updateBid(const Form& form);
  GatewayReply win(const Form& form);

  RoomStore& rooms_;
};

}  // namespace vandrel::server
