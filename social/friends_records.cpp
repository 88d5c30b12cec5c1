/*
 * Rebuilds two in-memory tables from the database and writes the two paying actions. The actions
 * go straight to the database and the `balance` setting and leave the tables as they were, so a
 * caller must run `updateVars` before `helpTaken` or `invited` can see a new row.
 */
#include "social/friends_records.h"

#include "engine/db/sqlite.h"
#include "shell/game.h"
#include "shell/services/player_action.h"

namespace vandrel::social {

namespace {

// Reads the setting and then writes it back, so callers run it inside their player action, next to
// the row it pays for.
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
    // Ascending order matters: a later row overwrites an earlier one, so helps at 100 and 500 from
    // one friend leave 500.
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
  return playerAction(db, [&] {
    auto insert = db.prepare("INSERT INTO crusades (created, type, userid) VALUES (?1, '3', ?2)");
    if (insert.valid() && insert.bind(1, now).bind(2, friendId).run()) addBalance(game_, kHelpReward);
  });
}

int payPromotion(Game& game, int64_t wall, int64_t userID) {
  engine::db::Database& db = game.db_storage();
  const int reward = wall == userID ? kOwnWallReward : kFriendWallReward;
  bool paid = false;
  const bool done = playerAction(db, [&] {
    // Looked up inside the action, so two replies for one wall cannot both pay.
    auto known = db.prepare("SELECT 1 FROM invitations WHERE user_id = ?1");
    // Done on the first step means no row for this wall; a found row or a failed lookup both leave
    // without paying.
    if (!known.valid() || known.bind(1, wall).step() != engine::db::Statement::Step::Done) return;
    auto insert = db.prepare("INSERT INTO invitations (user_id) VALUES (?1)");
    if (!insert.valid() || !insert.bind(1, wall).run()) return;
    addBalance(game, reward);
    paid = true;
  });
  return done && paid ? reward : 0;
}

}  // namespace vandrel::social
