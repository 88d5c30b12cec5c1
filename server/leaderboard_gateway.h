#pragma once
// "/vorsk/gateway.php": the leaderboard of the older scenes. getFullLeaderBoardJSON gives the
// first page of the three tabs with the player's own rows, getCustomLeaderBoardJSONLimit one
// tab's page of 20 rows, changeCar records the player's chosen car.
#include "server/gateway.h"

namespace vandrel::server {

class LeaderboardStore;

class LeaderboardGateway : public Gateway {
 public:
  explicit LeaderboardGateway(LeaderboardStore& board) : board_(board) {}
  std::string_view path() const override { return "/vorsk/gateway.php"; }
  GatewayReply handle(const Form& form) override;

 private:
  GatewayReply summary(const Form& form);
  GatewayReply page(const Form& form);
  GatewayReply changeCar(const Form& form);

  LeaderboardStore& board_;
};

}  // namespace vandrel::server
