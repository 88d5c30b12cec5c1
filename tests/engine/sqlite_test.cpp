/*
 * Tests the SQLite wrapper: binding empty text, closing a database that uses a write-ahead log,
 * and nested transactions. Each test sets up its own database, in memory or in a temporary
 * directory, and reads the result back with a separate statement. Block scopes matter here,
 * because leaving one is what closes a database or abandons an uncommitted transaction.
 */
#include "engine/db/sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "support/temp_dir.h"

namespace engine::db {
namespace {

TEST(Sqlite, EmptyTextStaysTextWhateverItsBuffer) {
  auto opened = Database::openMemory("test");
  ASSERT_TRUE(opened.db);
  Database& db = *opened.db;
  ASSERT_TRUE(db.exec("CREATE TABLE t (v TEXT)"));
  auto insert = db.prepare("INSERT INTO t (v) VALUES (?1)");
  // The first view has a null data pointer, the second a valid pointer and length 0. SQLite binds
  // a null text pointer as NULL, and NULL = '' is not true, so passing the pointer straight
  // through would give a count of 1.
  for (std::string_view empty : {std::string_view{}, std::string_view("")}) {
    ASSERT_TRUE(insert.bind(1, empty).run());
    // SQLite refuses new bindings on a statement that has been stepped until it is reset.
    insert.reset();
  }
  auto read = db.prepare("SELECT count(*) FROM t WHERE v = ''");
  ASSERT_EQ(read.step(), Statement::Step::Row);
  EXPECT_EQ(read.int64(0), 2);
}

// Closing leaves the log for the next open instead of syncing it into the file; nothing
// committed is lost by that, and a reader that comes later sees it.
TEST(Sqlite, WriteAheadLogKeepsCommitsAcrossACloseWithoutACheckpoint) {
  testing_support::TempDir dir;
  const std::string path = dir.file("w.db");
  {
    auto opened = Database::open(path, Database::Mode::ReadWriteCreate);
    ASSERT_TRUE(opened.db);
    ASSERT_TRUE(opened.db->useWriteAheadLog());
    ASSERT_TRUE(opened.db->exec("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (7);"));
  }
  // By default SQLite copies the log into the database and deletes it when the last connection
  // closes, so a log still present shows that this step was left out.
  EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
  auto reader = Database::open(path, Database::Mode::ReadOnly);
  ASSERT_TRUE(reader.db);
  auto read = reader.db->prepare("SELECT v FROM t");
  ASSERT_EQ(read.step(), Statement::Step::Row);
  EXPECT_EQ(read.int64(0), 7);
}

// What a transaction keeps: a table of how it ends.
TEST(Sqlite, TransactionKeepsEverythingOrNothing) {
  enum class End { Commit, Abandon, FailedStatement, InnerCommitOuterAbandon, InnerAbandonOuterCommit };
  struct Case {
    End end;
    bool committed;
    int64_t rowsKept;
  };
  for (const Case c : {Case{End::Commit, true, 2}, Case{End::Abandon, false, 0},
                       Case{End::FailedStatement, false, 0},
                       Case{End::InnerCommitOuterAbandon, false, 0},
                       Case{End::InnerAbandonOuterCommit, true, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.end));
    auto opened = Database::openMemory("test");
    ASSERT_TRUE(opened.db);
    Database& db = *opened.db;
    ASSERT_TRUE(db.exec("CREATE TABLE t (v INTEGER NOT NULL)"));
    auto insert = db.prepare("INSERT INTO t (v) VALUES (?1)");
    auto add = [&](int64_t v) {
      const bool ok = insert.bind(1, v).run();
      // Reset even after a failure, so that the next bind works.
      insert.reset();
      return ok;
    };
    bool committed = false;
    {
      Transaction outer(db);
      ASSERT_TRUE(outer.open());
      add(1);
      switch (c.end) {
        case End::Commit:
          add(2);
          committed = outer.commit();
          break;
        case End::Abandon:
          add(2);
          break;
        case End::FailedStatement:
          // One failed statement spoils the whole unit: the 1 before it and the 2 after it are
          // both lost, and commit returns false.
          insert.bindNull(1).run();  // NOT NULL: fails, reported
          insert.reset();
          add(2);
          committed = outer.commit();
          break;
        case End::InnerCommitOuterAbandon: {
          Transaction inner(db);
          add(2);
          // An inner commit only hands its writes to the outer transaction, which is then
          // abandoned, so 0 rows remain.
          EXPECT_TRUE(inner.commit());
          break;
        }
        case End::InnerAbandonOuterCommit: {
          {
            // Leaving the block without a commit undoes the 2 but not the outer 1, so the outer
            // commit keeps 1 row.
            Transaction inner(db);
            add(2);
          }
          // Only the inner one's writes go; giving up a unit is not a failed statement.
          committed = outer.commit();
          break;
        }
      }
    }
    auto count = db.prepare("SELECT count(*) FROM t");
    ASSERT_EQ(count.step(), Statement::Step::Row);
    EXPECT_EQ(committed, c.committed);
    EXPECT_EQ(count.int64(0), c.rowsKept);
  }
}

}  // namespace
}  // namespace engine::db
