#pragma once
// The VK sign-in and the requests of one friends scene: the sign-in popup and its redirect
// listener (`sendVK`), the player's name (`getUserName`), the friends (`getUserFriends`,
// `getUserFriendsInGame`) with the friends gateway's `updateLogin` and list actions, and the
// promotional wall post (`makeWallPost`, `makeWallPostResults`) with its blocker. What differs
// between the friends and invite-friends scenes comes in through Hooks.
//
// The token is read from the store only into the wall post's body; it is never printed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/owner.h"
#include "engine/display/display.h"
#include "engine/net/http_client.h"

namespace vandrel {
class Game;
}

namespace vandrel::social {

struct FriendsReply;
struct WallPostReply;

// The local half of a wall post's reply, for any reply: the console line, and the promotional
// reward of a post that went through. The screen is not needed: it may have gone.
WallPostReply keepWallPost(Game& game, const engine::HttpReply& reply, int64_t wall, int64_t userID);

class VkSession {
 public:
  struct Hooks {
    // A sign-in started here stores the VK id as the identity setting `vk` too.
    bool storesIdentity = false;
    // Just before the sign-in popup opens (the friends scene lays its dim layer).
    std::function<void()> beforeSignIn;
    // 500 ms after a refused sign-in.
    std::function<void()> afterDenied;
    // After the name request, whether or not it succeeded.
    std::function<void()> afterName;
    // A wall post that went through, for the wall it went to, once its reward is paid: what
    // the screen redraws.
    std::function<void(int64_t wall)> onPosted;
  };

  // overlay: the scene's overlay layer, where the wall post's blocker goes; everything the
  // session schedules ends with it or with the session, but for the wall post's reward, which
  // the game pays whatever screen stands when VK answers.
  VkSession(Game& game, engine::Group* overlay, Hooks hooks);
  ~VkSession();

  // The shared `userID`, read from the store when the scene is created.
  int64_t userID() const { return userID_; }
  // The wall of the latest post under way.
  int64_t postToUserID() const { return postToUserID_; }

  void sendVK();
  // The redirect listener: whether the popup goes on loading the address.
  bool redirectListener(const std::string& address);
  void getUserName(int64_t id);
  // friends.get, then `updateLogin` and showAction ("showFriendsVK" or "showInviteFriendsVK"),
  // whose reply record goes to onList.
  void getUserFriends(int64_t id, const char* showAction, std::function<void(const FriendsReply&)> onList);
  void updateLogin(int64_t id);
  // Lays the blocker and posts on the wall of owner.
  void makeWallPost(int64_t owner);

  static constexpr int kNameDelayMs = 50;
  static constexpr int kDeniedDelayMs = 500;

 private:
  engine::Owner owner() const;
  // One console line on the game's console.
  void say(const std::string& line) const;
  void postToGateway(const std::string& body, engine::HttpCallback onReply);
  // What the screen does with the wall post's reply (the reward is paid already).
  void makeWallPostResults(const WallPostReply& reply, int64_t wall, engine::NodeRef<engine::Rect> blocker);

  Game& game_;
  engine::NodeRef<engine::Group> overlay_;
  engine::Owner overlayOwner_;
  Hooks hooks_;
  engine::Lifetime lifetime_;
  int64_t userID_ = 0;
  int64_t postToUserID_ = 0;
};

}  // namespace vandrel::social
