/*
 * Stores auction rooms and their accepted bids, with the top bid, its bidder and the won flag on
 * the room's own row, so the state of an auction is read from one place. The row id that add() or
 * find() gives is what placeBid() and claimWin() take. The methods that write hold the database
 * lock from their first statement to their result, and report a database error as Failed, apart
 * from the refusals the rules call for.
 */
#include "server/room_store.h"

#include "core/bid_steps.h"
#include "server/database.h"
#include "server/log.h"

namespace vandrel::server {

RoomStore::RoomStore(Database& db) : db_(db) {
  ready_ = db_.exec(
      "CREATE TABLE IF NOT EXISTS rooms ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " room_key TEXT NOT NULL UNIQUE,"
      " container TEXT NOT NULL,"
      " top_bid INTEGER NOT NULL DEFAULT 0,"
      " won INTEGER NOT NULL DEFAULT 0,"
      " top_bidder TEXT);"
      "CREATE TABLE IF NOT EXISTS bids ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " room_id INTEGER NOT NULL REFERENCES rooms(id),"
      " amount INTEGER NOT NULL);");
  // A database from before bidders were known gains the column; its rooms have no top bidder,
  // so no win in them can be confirmed.
  if (ready_) {
    // CREATE TABLE IF NOT EXISTS leaves an older rooms table as it was, so the column is looked
    // up: a count of 1 needs nothing, 0 adds it.
    Statement column(db_, "SELECT count(*) FROM pragma_table_info('rooms') WHERE name = 'top_bidder'");
    ready_ = column.step() && (column.integer(0) == 1 || db_.exec("ALTER TABLE rooms ADD COLUMN top_bidder TEXT"));
  }
}

RoomStore::AddResult RoomStore::add(std::string_view key, std::string_view container,
                                    std::int64_t& id) {
  auto lock = db_.lock();
  Statement insert(db_, "INSERT INTO rooms (room_key, container) VALUES (?, ?) ON CONFLICT(room_key) DO NOTHING");
  if (!insert.bind(key).bind(container).run()) return AddResult::Failed;
  // A conflicting key is no error to the insert, so zero changed rows is what tells it apart; id
  // is then left untouched. The change count and last row id belong to the connection, which is
  // why both are read under the lock.
  if (sqlite3_changes(db_.handle()) == 0) return AddResult::KeyTaken;
  id = sqlite3_last_insert_rowid(db_.handle());
  return AddResult::Added;
}

std::optional<Room> RoomStore::find(std::string_view key) {
  auto lock = db_.read();
  Statement select(db_, "SELECT id, container FROM rooms WHERE room_key = ?");
  // An unknown key and a failed query both come back as nothing.
  if (!select.bind(key).step()) return std::nullopt;
  Room room{select.integer(0), select.text(1).value_or("")};
  return room;
}

RoomStore::BidResult RoomStore::placeBid(std::int64_t roomId, std::int64_t amount,
                                        std::string_view bidder) {
  auto lock = db_.lock();
  // The raise and its bids row share one transaction, committed only once both statements have
  // succeeded.
  Transaction transaction(db_);
  if (!transaction.began()) return BidResult::Failed;
  Statement state(db_, "SELECT top_bid, won FROM rooms WHERE id = ?");
  if (!state.bind(roomId).step()) return state.failed() ? BidResult::Failed : BidResult::NoRoom;
  if (state.integer(1) != 0) return BidResult::Closed;
  // A room without bids passes 0 here. The amount must match exactly, and when there is no next
  // raise every amount is refused.
  const auto expected = nextRaise(state.integer(0));
  if (!expected || amount != *expected) return BidResult::NotTheNextRaise;
  Statement raise(db_, "UPDATE rooms SET top_bid = ?2, top_bidder = ?3 WHERE id = ?1");
  if (!raise.bind(roomId).bind(amount).bind(bidder).run()) return BidResult::Failed;
  Statement record(db_, "INSERT INTO bids (room_id, amount) VALUES (?, ?)");
  if (!record.bind(roomId).bind(amount).run()) return BidResult::Failed;
  return transaction.commit() ? BidResult::Accepted : BidResult::Failed;
}

RoomStore::WinResult RoomStore::claimWin(std::int64_t roomId, std::int64_t amount,
                                        std::string_view bidder) {
  auto lock = db_.lock();
  // Check and change are one statement, so a second claim finds won = 1 and changes nothing. A
  // NULL top_bidder equals no bidder, and top_bid > 0 keeps a claim of 0 from winning a room
  // without bids.
  Statement claim(db_,
                  "UPDATE rooms SET won = 1 WHERE id = ?1 AND won = 0 AND top_bid > 0"
                  " AND top_bid = ?2 AND top_bidder = ?3");
  if (!claim.bind(roomId).bind(amount).bind(bidder).run()) return WinResult::Failed;
  if (sqlite3_changes(db_.handle()) == 1) return WinResult::Confirmed;
  // Nothing was changed, so this only finds the reason. The winner claiming again gets AlreadyWon
  // too.
  Statement state(db_, "SELECT won FROM rooms WHERE id = ?");
  if (!state.bind(roomId).step()) return state.failed() ? WinResult::Failed : WinResult::NoRoom;
  return state.integer(0) != 0 ? WinResult::AlreadyWon : WinResult::NotTopBid;
}

}  // namespace vandrel::server
