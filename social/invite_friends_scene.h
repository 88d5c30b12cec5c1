#pragma once
// The scene `invite_friends`: the player's VK friends who do not play yet. A post on a
// friend's wall pays 500 coins, once per friend. The own-wall post and the daily special
// buyer stand here as in the friends scene. Built afresh on every entry.
#include <memory>
#include <vector>

#include "shell/main_scene.h"
#include "social/friends_page.h"

namespace vandrel {
class TopBar;
}

namespace vandrel::social {

class DailyBuyer;
class FriendsList;
class FriendsRecords;
class OwnWallButton;
class VkSession;
struct FriendsReply;

class InviteFriendsScene final : public MainScene {
 public:
  explicit InviteFriendsScene(Game& game);
  ~InviteFriendsScene() override;

 private:
  struct InviteRow {
    int64_t id = 0;
    engine::Point place;
    engine::NodeRef<engine::Group> group;
  };

  void enter(const engine::SceneParams& params) override;
  void leave() override;
  // `buildInviteList`: the reply to showInviteFriendsVK.
  void buildInviteList(const FriendsReply& reply);
  // `generateFriendsMarches`, this scene's: every invite button redrawn from `invitations`.
  void generateFriendsMarches();
  void onPosted(int64_t wall);

  FriendsLayers layers_;
  std::unique_ptr<TopBar> bar_;
  std::unique_ptr<FriendsRecords> records_;
  std::unique_ptr<VkSession> vk_;
  std::unique_ptr<DailyBuyer> buyer_;
  std::unique_ptr<FriendsList> list_;
  std::unique_ptr<OwnWallButton> ownWall_;
  std::vector<InviteRow> rows_;
};

}  // namespace vandrel::social
