#pragma once
// "/brimvault/gateway_friends.php": who among a player's VK friends plays the game.
// `updateLogin` marks a VK id as playing; `showFriendsVK` answers, from the friends.get reply
// the game passes on as `data`, the friends that play (with the server's date and each one's
// visit count as `rank`); `showInviteFriendsVK` the friends that do not play yet.
#include <cstddef>

#include "server/gateway.h"

namespace vandrel::server {

class VkPlayers;

// One showFriendsVK or showInviteFriendsVK looks up at most this many friends: a VK account
// has no more. A request with more is refused.
inline constexpr std::size_t kMaxFriendIds = 10000;

class FriendsGateway : public Gateway {
 public:
  explicit FriendsGateway(VkPlayers& players) : players_(players) {}
  std::string_view path() const override { return "/brimvault/gateway_friends.php"; }
  GatewayReply handle(const Form& form) override;

 private:
  GatewayReply updateLogin(const Form& form);
  GatewayReply showFriends(const Form& form, bool playing);

  VkPlayers& players_;
};

}  // namespace vandrel::server
