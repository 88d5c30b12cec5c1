#pragma once
// What the friends scenes keep in the documents database: one `crusades` row per help taken
// from a friend, one `invitations` row per paid promotional post; the maps `updateVars`
// rebuilds from them; and the two actions that pay, each in one transaction.
#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace vandrel {
class Game;
}

namespace vandrel::social {

inline constexpr int kHelpReward = 25;
inline constexpr int64_t kHelpPeriodSeconds = 3600;
inline constexpr int kOwnWallReward = 2500;
inline constexpr int kFriendWallReward = 500;

class FriendsRecords {
 public:
  explicit FriendsRecords(Game& game) : game_(game) {}

  // `updateVars`: crusades (a friend's latest help, rows read by ascending `created`) and
  // invitations; the invite-friends scene reads only the second.
  void updateVars(bool withCrusades = true);
  // When the friend's latest help was taken, if ever.
  std::optional<int64_t> helpTaken(int64_t friendId) const;
  bool invited(int64_t userId) const { return invitations_.count(userId) > 0; }

  // A help taken now: the `crusades` row and 25 coins. False (nothing written) on failure.
  bool takeHelp(int64_t friendId, int64_t now);

 private:
  Game& game_;
  std::map<int64_t, int64_t> crusades_;
  std::set<int64_t> invitations_;
};

// The reward of a post that went to wall: 2500 for the player's own (userID), 500 for a
// friend's, with its `invitations` row; once per wall, so 0 when that wall has been paid
// already. No screen needed: the game pays it whatever screen stands when VK answers.
int payPromotion(Game& game, int64_t wall, int64_t userID);

}  // namespace vandrel::social
