#include "engine/db/sqlite.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine::db {
namespace {

TEST(Sqlite, EmptyTextStaysTextWhateverItsBuffer) {
  auto opened = Database::openMemory("test");
  ASSERT_TRUE(opened.db);
  Database& db = *opened.db;
  ASSERT_TRUE(db.exec("CREATE TABLE t (v TEXT)"));
  auto insert = db.prepare("INSERT INTO t (v) VALUES (?1)");
  for (std::string_view empty : {std::string_view{}, std::string_view("")}) {
    ASSERT_TRUE(insert.bind(1, empty).run());
    insert.reset();
  }
  auto read = db.prepare("SELECT count(*) FROM t WHERE v = ''");
  ASSERT_EQ(read.step(), Statement::Step::Row);
  EXPECT_EQ(read.int64(0), 2);
}

}  // namespace
}  // namespace engine::db
