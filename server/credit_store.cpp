/*
 * Stores every credit as a row of its own and pays a player out by summing the unmarked rows, then
 * marking them. The lock is taken before the transaction, so it outlives the rollback that an
 * early return from takeAll sets off.
 */
#include "server/credit_store.h"

#include "server/database.h"

namespace vandrel::server {

CreditStore::CreditStore(Database& db) : db_(db) {
  ready_ = db_.exec(
      "CREATE TABLE IF NOT EXISTS credits ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " username TEXT NOT NULL,"
      " energy INTEGER NOT NULL,"
      " coins INTEGER NOT NULL,"
      " reputation INTEGER NOT NULL,"
      " handed_out INTEGER NOT NULL DEFAULT 0);"
      "CREATE INDEX IF NOT EXISTS credits_pending ON credits (username, handed_out);");
}

bool CreditStore::queue(std::string_view username, const Credit& credit) {
  auto lock = db_.lock();
  Statement insert(db_,
                   "INSERT INTO credits (username, energy, coins, reputation) VALUES (?, ?, ?, ?)");
  return insert.bind(username).bind(credit.energy).bind(credit.coins).bind(credit.reputation).run();
}

std::optional<Credit> CreditStore::takeAll(std::string_view username) {
  auto lock = db_.lock();
  Transaction transaction(db_);
  if (!transaction.began()) return std::nullopt;
  Statement sum(db_,
                "SELECT COALESCE(SUM(energy), 0), COALESCE(SUM(coins), 0), COALESCE(SUM(reputation), 0),"
                " COUNT(*) FROM credits"
                " WHERE username = ? AND handed_out = 0");
  if (!sum.bind(username).step()) return std::nullopt;
  Credit credit{sum.integer(0), sum.integer(1), sum.integer(2)};
  // COUNT(*) tells an empty queue from rows that add up to zero: queued energies of 5 and -5 sum
  // to 0, yet the count of 2 still gets both rows marked.
  if (sum.integer(3) == 0) return Credit{};
  Statement mark(db_, "UPDATE credits SET handed_out = 1 WHERE username = ? AND handed_out = 0");
  if (!mark.bind(username).run()) return std::nullopt;
  if (!transaction.commit()) return std::nullopt;
  return credit;
}

}  // namespace vandrel::server
