#pragma once
// The social network's side of the stand-in: its users, who is friends with whom, the access
// tokens its sign-in page issues and the wall posts made with them. A fresh database gets the
// seeded graph. Tokens are kept only as digests, so the file holds nothing a client could use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::server {

class Database;

struct VkUser {
  std::int64_t id = 0;
  std::string firstName;
  std::string lastName;
};

class VkStore {
 public:
  explicit VkStore(Database& db);
  bool ready() const { return ready_; }

  std::optional<VkUser> user(std::int64_t id);
  // By id; empty for an unknown user.
  std::vector<VkUser> friendsOf(std::int64_t id);
  bool areFriends(std::int64_t a, std::int64_t b);

  // Adds the user or renames an existing one.
  bool putUser(const VkUser& user);
  // Both must exist; a friendship already there stays as it is.
  bool addFriendship(std::int64_t a, std::int64_t b);

  // A new random token for the user, valid for lifetimeSeconds from now; empty on failure.
  std::string issueToken(std::int64_t userId, std::int64_t now, std::int64_t lifetimeSeconds);
  // The user a token was issued to, while it has not expired.
  std::optional<std::int64_t> tokenUser(std::string_view token, std::int64_t now);

  // The new post's id.
  std::optional<std::int64_t> addPost(std::int64_t author, std::int64_t owner,
                                      std::string_view message, std::string_view attachments,
                                      std::int64_t now);

 private:
  bool seed();
  Database& db_;
  bool ready_;
};

}  // namespace vandrel::server
