/*
 * Keeps one row per playing id in `vk_players`: having a row is what marks an id as playing, and
 * `visits` counts its logins. The constructor and both queries take the database lock before they
 * make a statement.
 */
#include "server/vk_players.h"

#include "server/database.h"
#include "server/vk_seed.h"

namespace vandrel::server {

VkPlayers::VkPlayers(Database& db) : db_(db) {
  auto lock = db_.lock();
  Statement exists(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'vk_players'");
  // Read before CREATE TABLE, after which the table exists either way and a first start could not
  // be told from a later one.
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
  // One statement covers both cases: a seeded 1001 goes from 14 to 15, while 1007, seeded without
  // a row, starts at 1.
  Statement put(db_,
                "INSERT INTO vk_players (vk_id, visits) VALUES (?, 1)"
                " ON CONFLICT (vk_id) DO UPDATE SET visits = visits + 1");
  return put.bind(vkId).run();
}

std::optional<std::map<std::int64_t, std::int64_t>> VkPlayers::visits(
    const std::vector<std::int64_t>& ids) {
  // All of them in one query: the ids go in as one bound list.
  std::string list = "[";
  for (std::int64_t id : ids) list.append(list.size() > 1 ? "," : "").append(std::to_string(id));
  list += "]";
  auto lock = db_.lock();
  std::map<std::int64_t, std::int64_t> found;
  Statement select(db_, "SELECT vk_id, visits FROM vk_players WHERE vk_id IN (SELECT value FROM json_each(?))");
  select.bind(list);
  while (select.step()) found[select.integer(0)] = select.integer(1);
  // Ids without a row are just absent from the map, so an empty map means that none of them play,
  // and nullopt that the query failed.
  if (select.failed()) return std::nullopt;
  return found;
}

}  // namespace vandrel::server
