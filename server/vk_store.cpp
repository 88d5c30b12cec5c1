/*
 * Keeps the social graph, token digests and posts in four tables, which the constructor creates
 * and, on a new database, seeds. The public queries take the database lock themselves; seed()
 * takes none because the constructor already holds it. A friendship is stored once, smaller id
 * first: methods given two ids sort them before touching the table, while friendsOf looks at both
 * columns. issueToken stores a digest, and tokenUser hashes the token it is given to find that row
 * again.
 */
#include "server/vk_store.h"

#include <algorithm>

#include "engine/crypto/digest.h"
#include "engine/crypto/random_text.h"
#include "server/database.h"
#include "server/vk_seed.h"

namespace vandrel::server {

namespace {

constexpr const char* kTables =
    "CREATE TABLE IF NOT EXISTS vk_users ("
    " id INTEGER PRIMARY KEY, first_name TEXT NOT NULL, last_name TEXT NOT NULL);"
    // One row per pair, the smaller id first.
    "CREATE TABLE IF NOT EXISTS vk_friendships ("
    " a INTEGER NOT NULL, b INTEGER NOT NULL, PRIMARY KEY (a, b));"
    "CREATE TABLE IF NOT EXISTS vk_tokens ("
    " digest TEXT PRIMARY KEY, user_id INTEGER NOT NULL, expires INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS vk_posts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, author INTEGER NOT NULL, owner INTEGER NOT NULL,"
    " message TEXT NOT NULL, attachments TEXT NOT NULL, created INTEGER NOT NULL);";

bool tableExists(Database& db, std::string_view name) {
  Statement find(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  return find.bind(name).step();
}

std::string randomToken() { return engine::crypto::randomHex(64); }

}  // namespace

VkStore::VkStore(Database& db) : db_(db) {
  auto lock = db_.lock();
  // Looked up before kTables runs, since afterwards `vk_users` exists on every start; only a
  // database without it is seeded.
  const bool fresh = !tableExists(db_, "vk_users");
  ready_ = db_.exec(kTables) && (!fresh || seed());
}

// All rows go in under one transaction, and a failed insert returns before the commit.
bool VkStore::seed() {
  Transaction transaction(db_);
  if (!transaction.began()) return false;
  for (const SeedUser& u : seedUsers()) {
    Statement insert(db_, "INSERT INTO vk_users (id, first_name, last_name) VALUES (?, ?, ?)");
    if (!insert.bind(u.id).bind(u.firstName).bind(u.lastName).run()) return false;
    // The player is not their own friend; each other user gets one pair with them, such as (777,
    // 1001).
    if (u.id == kSeedPlayer) continue;
    Statement pair(db_, "INSERT INTO vk_friendships (a, b) VALUES (?, ?)");
    if (!pair.bind(std::min(u.id, kSeedPlayer)).bind(std::max(u.id, kSeedPlayer)).run()) return false;
  }
  return transaction.commit();
}

std::optional<VkUser> VkStore::user(std::int64_t id) {
  auto lock = db_.lock();
  Statement find(db_, "SELECT first_name, last_name FROM vk_users WHERE id = ?");
  if (!find.bind(id).step()) return std::nullopt;
  return VkUser{id, find.text(0).value_or(""), find.text(1).value_or("")};
}

std::vector<VkUser> VkStore::friendsOf(std::int64_t id) {
  auto lock = db_.lock();
  // The numbered `?1` is used twice but bound once. A user may stand in either column, so both are
  // tried: with the pair (777, 1003) stored, asking for 1003 matches `b` and yields 777.
  Statement list(db_,
                 "SELECT u.id, u.first_name, u.last_name FROM vk_users u JOIN vk_friendships f"
                 " ON (f.a = ?1 AND u.id = f.b) OR (f.b = ?1 AND u.id = f.a) ORDER BY u.id");
  list.bind(id);
  std::vector<VkUser> friends;
  while (list.step()) friends.push_back({list.integer(0), list.text(1).value_or(""), list.text(2).value_or("")});
  return friends;
}

bool VkStore::areFriends(std::int64_t a, std::int64_t b) {
  auto lock = db_.lock();
  Statement find(db_, "SELECT 1 FROM vk_friendships WHERE a = ? AND b = ?");
  return find.bind(std::min(a, b)).bind(std::max(a, b)).step();
}

bool VkStore::putUser(const VkUser& user) {
  auto lock = db_.lock();
  // The conflict clause updates the names in place; friendships refer to the id, so a rename
  // leaves them alone.
  Statement put(db_,
                "INSERT INTO vk_users (id, first_name, last_name) VALUES (?, ?, ?)"
                " ON CONFLICT (id) DO UPDATE SET first_name = excluded.first_name,"
                " last_name = excluded.last_name");
  return put.bind(user.id).bind(user.firstName).bind(user.lastName).run();
}

bool VkStore::addFriendship(std::int64_t a, std::int64_t b) {
  auto lock = db_.lock();
  // A row is added only when two different users match, so an unknown id, or `a` equal to `b` (a
  // count of 1), adds nothing. Neither that nor a pair already present is an SQL error, which is
  // why the SELECT below decides the result: true for the old pair, false for the one never
  // stored.
  Statement add(db_,
                "INSERT OR IGNORE INTO vk_friendships (a, b)"
                " SELECT ?1, ?2 WHERE (SELECT COUNT(*) FROM vk_users WHERE id IN (?1, ?2)) = 2");
  if (!add.bind(std::min(a, b)).bind(std::max(a, b)).run()) return false;
  Statement check(db_, "SELECT 1 FROM vk_friendships WHERE a = ? AND b = ?");
  return check.bind(std::min(a, b)).bind(std::max(a, b)).step();
}

std::string VkStore::issueToken(std::int64_t userId, std::int64_t now, std::int64_t lifetimeSeconds) {
  std::string token = randomToken();
  auto lock = db_.lock();
  Statement insert(db_, "INSERT INTO vk_tokens (digest, user_id, expires) VALUES (?, ?, ?)");
  if (!insert.bind(engine::crypto::sha256Hex(token)).bind(userId).bind(now + lifetimeSeconds).run()) return {};
  return token;
}

std::optional<std::int64_t> VkStore::tokenUser(std::string_view token, std::int64_t now) {
  if (token.empty()) return std::nullopt;
  auto lock = db_.lock();
  // The comparison is strict: a token issued at 1000 for 60 seconds is accepted at 1059 and
  // refused at 1060.
  Statement find(db_, "SELECT user_id FROM vk_tokens WHERE digest = ? AND expires > ?");
  if (!find.bind(engine::crypto::sha256Hex(token)).bind(now).step()) return std::nullopt;
  return find.integer(0);
}

std::optional<std::int64_t> VkStore::addPost(std::int64_t author, std::int64_t owner,
                                             std::string_view message,
                                             std::string_view attachments, std::int64_t now) {
  auto lock = db_.lock();
  Statement insert(db_,
                   "INSERT INTO vk_posts (author, owner, message, attachments, created)"
                   " VALUES (?, ?, ?, ?, ?)");
  if (!insert.bind(author).bind(owner).bind(message).bind(attachments).bind(now).run())
    return std::nullopt;
  // SQLite keeps the last row id per connection, so it is read while the lock is still held,
  // before another insert through this connection can replace it.
  return sqlite3_last_insert_rowid(db_.handle());
}

}  // namespace vandrel::server
