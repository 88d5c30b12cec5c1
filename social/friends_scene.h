#pragma once
// The scene `friends`: the player's VK friends who play, each with an hourly help worth 25
// coins, the own-wall post, a way to the invite-friends scene, and the daily special buyer at
// the top right. A player who has not signed in sees the VK sign-in button instead of the
// list, and still the buyer. Built afresh on every entry.
#include <memory>

#include "shell/main_scene.h"
#include "social/friends_page.h"

namespace vandrel {
class TopBar;
}

namespace vandrel::social {

class DailyBuyer;
class FriendsList;
class FriendsRecords;
class HelpButtons;
class OwnWallButton;
class VkSession;
struct FriendsReply;

class FriendsScene final : public MainScene {
 public:
  explicit FriendsScene(Game& game);
  ~FriendsScene() override;

  static constexpr int kRefreshMs = 10000;

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;
  // `buildFriendsList`: the reply to showFriendsVK.
  void buildFriendsList(const FriendsReply& reply);
  void addInviteButton(double y);
  // The promotional reward of a post that went through.
  void onPosted(int64_t wall);

  FriendsLayers layers_;
  std::unique_ptr<TopBar> bar_;
  std::unique_ptr<FriendsRecords> records_;
  std::unique_ptr<VkSession> vk_;
  std::unique_ptr<DailyBuyer> buyer_;
  std::unique_ptr<HelpButtons> help_;
  std::unique_ptr<FriendsList> list_;
  std::unique_ptr<OwnWallButton> ownWall_;
};

}  // namespace vandrel::social
