#pragma once
// The scene `invite_friends`: the player's VK friends who do not play yet. A post on a
// friend's wall pays 500 coins, once per friend. The own-wall post and the daily special
// buyer stand here as in the friends scene. Built afresh on every entry.
#include <vector>

#include "social/friends_screen.h"

namespace vandrel::social {

struct FriendsReply;

class InviteFriendsScene final : public FriendsScreen {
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
  // `generateFriendsMarches`, this scene's: every invite button redrawn from `invitations`.
  void generateFriendsMarches() override;
  // `buildInviteList`: the reply to showInviteFriendsVK.
  void buildInviteList(const FriendsReply& reply);

  std::vector<InviteRow> rows_;
};

}  // namespace vandrel::social
