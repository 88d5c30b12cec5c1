#pragma once
// The game server's own record of VK ids that play the game, with the number of times each
// came in (the friends list's `rank` figure). A fresh database gets the seeded players.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vandrel::server {

class Database;

class VkPlayers {
 public:
  explicit VkPlayers(Database& db);
  bool ready() const { return ready_; }

  // Marks the id as playing and counts the visit.
  bool recordLogin(std::int64_t vkId);
  // The visits of those among ids that play; nothing on a database error.
  std::optional<std::map<std::int64_t, std::int64_t>> visits(const std::vector<std::int64_t>& ids);

 private:
  Database& db_;
  bool ready_;
};

}  // namespace vandrel::server
