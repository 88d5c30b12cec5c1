#include "server/vk_players.h"

#include "server/database.h"
#include "server/vk_seed.h"

namespace vandrel::server {

VkPlayers::VkPlayers(Database& db) : db_(db) {
  auto lock = db_.lock();
  Statement exists(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'vk_players'");
  const bool fresh = !exists.step();
  ready_ = db_.exec("CREATE TABLE IF NOT EXISTS vk_players ("
                    " vk_id INTEGER PRIMARY KEY, visits INTEGER NOT NULL)");
  if (!ready_ || !fresh) return;
  Transaction transaction(db_);
  ready_ = transaction.began();
  for (const SeedUser& u : seedUsers()) {
    if (!ready_ || u.visits == 0) continue;
    Statement insert(db_, "INSERT INTO vk_players (vk_id, visits) VALUES (?, ?)");
    ready_ = insert.bind(u.id).bind(u.visits).run();
  }
  ready_ = ready_ && transaction.commit();
}

bool VkPlayers::recordLogin(std::int64_t vkId) {
  auto lock = db_.lock();
  Statement put(db_,
                "INSERT INTO vk_players (vk_id, visits) VALUES (?, 1)"
                " ON CONFLICT (vk_id) DO UPDATE SET visits = visits + 1");
  return put.bind(vkId).run();
}

std::optional<std::map<std::int64_t, std::int64_t>> VkPlayers::visits(
    const std::vector<std::int64_t>& ids) {
  auto lock = db_.lock();
  std::map<std::int64_t, std::int64_t> found;
  for (std::int64_t id : ids) {
    Statement one(db_, "SELECT visits FROM vk_players WHERE vk_id = ?");
    one.bind(id);
    if (one.step()) found[id] = one.integer(0);
    if (one.failed()) return std::nullopt;
  }
  return found;
}

}  // namespace vandrel::server
