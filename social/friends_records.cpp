#include "social/friends_records.h"

#include "engine/db/sqlite.h"
#include "shell/game.h"
#include "social/friends_transaction.h"

namespace vandrel::social {

namespace {

void addBalance(Game& game, int amount) {
  game.setSetting("balance", game.getSetting("balance").toInt() + amount);
}

}  // namespace

void FriendsRecords::updateVars(bool withCrusades) {
  engine::db::Database& db = game_.db_storage();
  crusades_.clear();
  invitations_.clear();
  if (withCrusades) {
    auto rows = db.prepare("SELECT created, userid FROM crusades ORDER BY created ASC, id ASC");
    while (rows.valid() && rows.step() == engine::db::Statement::Step::Row)
      crusades_[rows.int64(1)] = rows.int64(0);
  }
  auto rows = db.prepare("SELECT user_id FROM invitations");
  while (rows.valid() && rows.step() == engine::db::Statement::Step::Row) invitations_.insert(rows.int64(0));
}

std::optional<int64_t> FriendsRecords::helpTaken(int64_t friendId) const {
  auto it = crusades_.find(friendId);
  if (it == crusades_.end()) return std::nullopt;
  return it->second;
}

bool FriendsRecords::takeHelp(int64_t friendId, int64_t now) {
  engine::db::Database& db = game_.db_storage();
  DocumentsTransaction transaction(db);
  if (!transaction.began()) return false;
  auto insert = db.prepare("INSERT INTO crusades (created, type, userid) VALUES (?1, '3', ?2)");
  if (!insert.valid() || !insert.bind(1, now).bind(2, friendId).run()) return false;
  addBalance(game_, kHelpReward);
  return transaction.commit();
}

int FriendsRecords::payPromotion(int64_t wall, int64_t userID) {
  engine::db::Database& db = game_.db_storage();
  DocumentsTransaction transaction(db);
  if (!transaction.began()) return 0;
  // Read inside the transaction, so two replies for one wall cannot both pay.
  auto paid = db.prepare("SELECT 1 FROM invitations WHERE user_id = ?1");
  if (!paid.valid() || paid.bind(1, wall).step() != engine::db::Statement::Step::Done) return 0;
  auto insert = db.prepare("INSERT INTO invitations (user_id) VALUES (?1)");
  if (!insert.valid() || !insert.bind(1, wall).run()) return 0;
  const int reward = wall == userID ? kOwnWallReward : kFriendWallReward;
  addBalance(game_, reward);
  return transaction.commit() ? reward : 0;
}

}  // namespace vandrel::social
