#pragma once
// The friends gateway's replies as the game reads them: `count`, `server_date`, the friend
// records of `data` keyed "1" to count, and the `rank` figures keyed the same way. The text
// comes from outside, so every field is checked and a bad one is left out, never trusted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::social {

struct FriendRecord {
  int64_t id = 0;  // a whole number above 0; records with any other id are left out
  std::string firstName, lastName;
  std::string photo;  // `photo_100`
  std::string rank;   // the figure beside the coin icon, as text; "" when none
};

struct FriendsReply {
  int64_t count = 0;  // 0 when missing or not a number
  // Only a date written as four, two and two digits joined by "-".
  std::optional<std::string> serverDate;
  std::vector<FriendRecord> friends;  // rows 1 to count that hold a usable record, in order
  int skipped = 0;                    // rows within count that did not
};

// Nothing for a reply that is absent, "nil", "null", not JSON or not an object.
std::optional<FriendsReply> readFriendsReply(std::string_view body);

// More rows than a VK account can have friends are not read.
inline constexpr int64_t kMaxFriendRows = 10000;
// A first or a last name is cut to this many characters as it is read: a row's line holds fewer.
inline constexpr int64_t kMaxFriendNameLength = 64;

}  // namespace vandrel::social
