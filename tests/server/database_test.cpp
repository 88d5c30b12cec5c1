// The server's database: kept statements and the read transaction that reads of the rooms and
// the leaderboard share, on a file that a second connection (as the operator's commands do)
// writes too.
#include "server/database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "server/log.h"
#include "server/room_store.h"
#include "support/temp_dir.h"

using vandrel::server::Database;
using vandrel::server::Log;
using vandrel::server::Room;
using vandrel::server::RoomStore;
using vandrel::server::Statement;

namespace {

std::unique_ptr<Database> openFile(const std::string& path, Log& log) {
  std::string error;
  auto db = Database::open(path, log, error);
  EXPECT_TRUE(db) << error;
  return db;
}

// The rooms as the server reads them and as another process writes them.
class ServerDatabase : public ::testing::Test {
 protected:
  ServerDatabase() { server->setReadHold(std::chrono::hours(1)); }  // ended by endRead() alone

  testing_support::TempDir dir;
  Log log{stderr};
  std::unique_ptr<Database> server = openFile(dir.file("server.db"), log);
  std::unique_ptr<Database> other = openFile(dir.file("server.db"), log);
  RoomStore rooms{*server}, operatorRooms{*other};
  std::int64_t id = 0;
};

}  // namespace

TEST_F(ServerDatabase, ReadsShareOneTransactionUntilItEnds) {
  EXPECT_FALSE(rooms.find("lot"));
  ASSERT_EQ(operatorRooms.add("lot", "{}", id), RoomStore::AddResult::Added);
  EXPECT_FALSE(rooms.find("lot"));  // still the first read's view
  server->endRead();
  ASSERT_TRUE(rooms.find("lot"));
  EXPECT_EQ(rooms.find("lot")->id, id);

  // A hold of nothing: every read starts afresh.
  server->setReadHold(std::chrono::milliseconds(0));
  EXPECT_FALSE(rooms.find("next"));
  ASSERT_EQ(operatorRooms.add("next", "{}", id), RoomStore::AddResult::Added);
  EXPECT_TRUE(rooms.find("next"));
}

TEST_F(ServerDatabase, ItsOwnWritesEndTheSharedReadAndAreCommittedAtOnce) {
  EXPECT_FALSE(rooms.find("lot"));
  // A write in a transaction, a plain one, one among reads and a raw exec, each after a
  // shared read.
  ASSERT_EQ(rooms.add("lot", "{}", id), RoomStore::AddResult::Added);
  ASSERT_TRUE(rooms.find("lot"));
  EXPECT_TRUE(operatorRooms.find("lot"));  // committed, not held in the read
  EXPECT_EQ(rooms.placeBid(id, 10, "me"), RoomStore::BidResult::Accepted);
  ASSERT_TRUE(rooms.find("lot"));
  EXPECT_EQ(rooms.claimWin(id, 10, "me"), RoomStore::WinResult::Confirmed);
  EXPECT_EQ(operatorRooms.claimWin(id, 10, "me"), RoomStore::WinResult::AlreadyWon);
  ASSERT_TRUE(rooms.find("lot"));
  {
    auto reading = server->read();
    Statement write(*server, "UPDATE rooms SET container = 'changed' WHERE id = ?");
    ASSERT_TRUE(write.bind(id).run());
  }
  EXPECT_EQ(operatorRooms.find("lot").value_or(Room{}).container, "changed");
  ASSERT_TRUE(rooms.find("lot"));
  EXPECT_TRUE(server->exec("CREATE TABLE later (x INTEGER)"));
  auto lock = other->lock();
  Statement seen(*other, "SELECT count(*) FROM sqlite_master WHERE name = 'later'");
  ASSERT_TRUE(seen.step());
  EXPECT_EQ(seen.integer(0), 1);
}

TEST_F(ServerDatabase, AKeptStatementServesTwoUsesAtOnceAndComesBackReset) {
  {
    auto lock = server->lock();
    Statement a(*server, "SELECT ?");
    Statement b(*server, "SELECT ?");
    ASSERT_TRUE(a.bind(std::int64_t{1}).step());
    ASSERT_TRUE(b.bind(std::int64_t{2}).step());
    EXPECT_EQ(a.integer(0), 1);
    EXPECT_EQ(b.integer(0), 2);
  }
  auto lock = server->lock();
  Statement again(*server, "SELECT ?");
  ASSERT_TRUE(again.step());  // no binding left over from before
  EXPECT_FALSE(again.text(0));
}
