#pragma once
// The scene `friends`: the player's VK friends who play, each with an hourly help worth 25
// coins, the own-wall post, a way to the invite-friends scene, and the daily special buyer at
// the top right. A player who has not signed in sees the VK sign-in button instead of the
// list, and still the buyer. Built afresh on every entry.
#include <memory>

#include "social/friends_screen.h"

namespace vandrel::social {

class HelpButtons;
struct FriendsReply;

class FriendsScene final : public FriendsScreen {
 public:
  explicit FriendsScene(Game& game);
  ~FriendsScene() override;

  static constexpr int kRefreshMs = 10000;

 private:
  void enter(const engine::SceneParams& params) override;
  void generateFriendsMarches() override;
  // `buildFriendsList`: the reply to showFriendsVK.
  void buildFriendsList(const FriendsReply& reply);
  void addInviteButton(double top);

  std::unique_ptr<HelpButtons> help_;
};

}  // namespace vandrel::social
