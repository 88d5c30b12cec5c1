#pragma once
// What the friends and invite-friends scenes share: their layers and page, the top bar, the
// stored maps, the VK session, the daily buyer's placeholders, the sign-in or own-wall button,
// and the promotional reward of a post that went through. Each scene adds its own list.
#include <memory>

#include "shell/main_scene.h"
#include "social/friends_page.h"
#include "social/vk_session.h"

namespace vandrel {
class TopBar;
struct TopBarVariant;
}  // namespace vandrel

namespace vandrel::social {

class DailyBuyer;
class FriendsList;
class FriendsRecords;

class FriendsScreen : public MainScene {
 public:
  ~FriendsScreen() override;

 protected:
  // readsCrusades: whether `updateVars` reads the help rows too (the friends scene's).
  FriendsScreen(Game& game, const char* enteringEvent, bool readsCrusades);

  // In this order: the layers, the VK session (with the scene's hooks; the reward is this
  // class's), the page, the top bar, the buyer's placeholders, `updateVars`, then the sign-in
  // button when `userID` is 0 or else the own-wall button. True when signed in.
  bool buildScreen(const TopBarVariant& bar, VkSession::Hooks hooks);
  // The scene's `generateFriendsMarches`.
  virtual void generateFriendsMarches() = 0;
  // A sign-in popup left open goes with the scene.
  void leave() override;

  FriendsLayers layers_;
  std::unique_ptr<FriendsRecords> records_;
  std::unique_ptr<VkSession> vk_;
  std::unique_ptr<DailyBuyer> buyer_;
  std::unique_ptr<FriendsList> list_;

 private:
  // After the promotional reward (the game has paid the coins and written the `invitations`
  // row): `updateVars`, the buttons redrawn, and the own-wall button grey at once after a
  // post on the own wall.
  void onPosted(int64_t wall);

  bool readsCrusades_;
  std::unique_ptr<TopBar> bar_;
  std::unique_ptr<OwnWallButton> ownWall_;
};

}  // namespace vandrel::social
