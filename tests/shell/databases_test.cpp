/*
 * Opens the game's two databases on real files in a temporary folder and checks what is left in
 * memory and on disk. A dictionary is written before each test, and Databases::open turns it and a
 * documents path into two handles: storage for the player's documents and itemCache for the items.
 * The document tables appear after createTables, so tests that look at them call it first. The
 * later tests damage an input, capture stderr around open alone, and expect one line of complaint,
 * whether open succeeds without a bad row or gives nothing back.
 */
#include "shell/services/databases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dictionary_fixture.h"
#include "support/temp_dir.h"

namespace vandrel {
namespace {

using engine::db::Statement;

// Members are public because the damage lambdas of BrokenFilesAreRefusedWithTheirReason reach them
// through a plain DatabasesTest reference, which protected access would not allow.
class DatabasesTest : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(testing_shell::writeDictionary(dictPath)); }
  // Stays declared ahead of the two paths: members are initialised in declaration order, and both
  // paths call dir.file().
  testing_support::TempDir dir;
  std::string dictPath = dir.file("dict.db");
  std::string docsPath = dir.file("data.db");
};

TEST_F(DatabasesTest, OpensFillsTheCacheAndCreatesTheFiveTables) {
  auto dbs = Databases::open(docsPath, dictPath);
  ASSERT_TRUE(dbs);
  ASSERT_TRUE(dbs->createTables());
  ASSERT_TRUE(dbs->createTables());  // a second start finds them there
  // SQLite adds sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is filtered out.
  // The inner ORDER BY makes the joined names independent of creation order.
  auto tables = dbs->storage->prepare(
      "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
      "AND name <> 'sqlite_sequence' ORDER BY name)");
  ASSERT_EQ(tables.step(), Statement::Step::Row);
  EXPECT_EQ(tables.text(0), "crusades,invitations,settings,trophies,warehouse");

  // The dictionary receives its rows as 500, 7, 1085; id is the integer primary key, so a scan of
  // the cache meets them as 7, 500, 1085.
  auto ids = dbs->itemCache->prepare("SELECT group_concat(id, ','), count(*) FROM items");
  ASSERT_EQ(ids.step(), Statement::Step::Row);
  EXPECT_EQ(ids.text(0), "7,500,1085");
  EXPECT_EQ(ids.int64(1), 3);
  // group is an SQL keyword and needs its quotes. The item's own name holds double quotes, which
  // have to survive the copy unchanged.
  auto names = dbs->itemCache->prepare("SELECT name, \"group\", quality FROM items WHERE id = 7");
  ASSERT_EQ(names.step(), Statement::Step::Row);
  EXPECT_EQ(names.text(0), "Box \"big\"");
  EXPECT_EQ(names.int64(2), 2);
}

TEST_F(DatabasesTest, DocumentsUseTheWriteAheadLogWithNormalSync) {
  auto dbs = Databases::open(docsPath, dictPath);
  ASSERT_TRUE(dbs);
  auto mode = dbs->storage->prepare("PRAGMA journal_mode");
  ASSERT_EQ(mode.step(), Statement::Step::Row);
  EXPECT_EQ(mode.text(0), "wal");
  // Unlike WAL mode, which is recorded in the file, the synchronous level belongs to a connection,
  // so it has to be asked of the storage handle itself.
  auto sync = dbs->storage->prepare("PRAGMA synchronous");
  ASSERT_EQ(sync.step(), Statement::Step::Row);
  EXPECT_EQ(sync.int64(0), 1);  // NORMAL
}

TEST_F(DatabasesTest, TablesHaveTheirColumnsInOrder) {
  auto dbs = Databases::open(docsPath, dictPath);
  ASSERT_TRUE(dbs);
  ASSERT_TRUE(dbs->createTables());
  // name type [notnull] [=default] [pk], for each column in order.
  auto columns = [](engine::db::Database& db, const std::string& table) {
    std::string out;
    auto s =
        db.prepare("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
    s.bind(1, table);
    while (s.step() == Statement::Step::Row) {
      out += s.text(0) + " " + s.text(1);
      if (s.int64(2)) out += " notnull";
      // A column without a default reports NULL here, while a default of 0 reports the text 0, so
      // "price INTEGER notnull =0" differs from a column that has none.
      if (!s.isNull(3)) out += " =" + s.text(3);
      // pk is the column's place in the primary key counted from 1, and 0 for columns outside it.
      if (s.int64(4)) out += " pk";
      out += "; ";
    }
    return out;
  };
  const std::pair<const char*, const char*> documents[] = {
      {"settings", "id INTEGER pk; var TEXT; text TEXT; int INTEGER; date TIMESTAMP; hash TEXT; "},
      {"warehouse", "id INTEGER pk; meta TEXT; hash TEXT; category INTEGER; item_id INTEGER; "},
      {"trophies", "id INTEGER pk; hash TEXT; "},
      {"crusades",
       "id INTEGER notnull pk; created INTEGER; type TEXT; userid INTEGER; troopers INTEGER; "
       "bounty INTEGER; "},
      {"invitations", "id INTEGER notnull pk; user_id INTEGER; "},
  };
  for (const auto& [table, expected] : documents)
    EXPECT_EQ(columns(*dbs->storage, table), expected) << table;
  // The fixture's items table declares no NOT NULL and no defaults, so the ones expected here
  // belong to the cache's own table.
  EXPECT_EQ(columns(*dbs->itemCache, "items"),
            "id INTEGER notnull pk; name TEXT notnull; w INTEGER notnull; h INTEGER notnull; "
            "center INTEGER notnull =1; img TEXT notnull; price INTEGER notnull =0; "
            "can_contain_items INTEGER notnull =0; has_value INTEGER notnull =1; "
            "located_only_in_box INTEGER notnull =0; item_amount INTEGER notnull =0; "
            "reputation INTEGER notnull =1; drop_rate INTEGER notnull =1; "
            "group INTEGER notnull =1; weight INTEGER notnull =1; category INTEGER notnull =0; "
            "quality INTEGER notnull =1; ");
  // Auto-increment where the design asks for it, so row ids are never reused.
  auto autoincrement = dbs->storage->prepare(
      "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
      "AND sql LIKE '%AUTOINCREMENT%' ORDER BY name)");
  ASSERT_EQ(autoincrement.step(), Statement::Step::Row);
  // trophies is absent: its id is a plain primary key.
  EXPECT_EQ(autoincrement.text(0), "crusades,invitations,settings,warehouse");
}

TEST_F(DatabasesTest, DamagedItemRowIsLeftOutOfTheCacheWithOneLine) {
  {
    // The inner block ends this handle's life before Databases::open reads the same file. Of the
    // 17 columns only id and img get a value, so 15 are null, yet the row may cost just one line
    // on stderr.
    auto db = engine::db::Database::open(dictPath, engine::db::Database::Mode::ReadWriteCreate);
    ASSERT_TRUE(db.db->exec("INSERT INTO items (id, name, img) VALUES (9, NULL, 'broken')"));
  }
  testing::internal::CaptureStderr();
  auto dbs = Databases::open(docsPath, dictPath);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(dbs);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  auto ids = dbs->itemCache->prepare("SELECT group_concat(id, ',') FROM items");
  ASSERT_EQ(ids.step(), Statement::Step::Row);
  EXPECT_EQ(ids.text(0), "7,500,1085");
}

TEST_F(DatabasesTest, MissingDictionaryNamesTheFileAndWritesNothing) {
  std::filesystem::remove(dictPath);
  testing::internal::CaptureStderr();
  auto dbs = Databases::open(docsPath, dictPath);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(dbs);
  EXPECT_NE(err.find(dictPath), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // A failed start must not leave an empty documents file behind.
  EXPECT_FALSE(std::filesystem::exists(docsPath));
}

TEST_F(DatabasesTest, BrokenFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    // Gets the fixture as an argument because the table is built once, while the paths may change
    // between cases.
    std::function<void(DatabasesTest&)> damage;
    bool namesDocs;
  };
  const Case cases[] = {
      {"dictionary is not a database",
       [](DatabasesTest& t) {
         std::filesystem::remove(t.dictPath);
         // The temporary stream is closed at the end of this statement, so the text is on disk
         // before open looks at it.
         std::ofstream(t.dictPath) << "this is not a database file at all, not even close....";
       },
       false},
      {"dictionary without items",
       [](DatabasesTest& t) {
         auto db =
             engine::db::Database::open(t.dictPath, engine::db::Database::Mode::ReadWriteCreate);
         // The file stays a valid database with its luck and intuition tables; the missing items
         // table alone must be enough for a refusal.
         db.db->exec("DROP TABLE items");
       },
       false},
      {"documents folder missing",
       [](DatabasesTest& t) { t.docsPath = t.dir.file("no/such/folder/data.db"); }, true},
      {"documents is not a database",
       [](DatabasesTest& t) {
         std::ofstream(t.docsPath) << "garbage garbage garbage garbage garbage garbage garbage!!";
       },
       true},
  };
  for (const auto& c : cases) {
    // Each case starts from a good dictionary and no documents. The old dictionary must go first,
    // as writing it again would fail on the existing tables, and docsPath is set back because one
    // case points it into a missing folder. The damage comes last, or this reset would undo it.
    std::filesystem::remove(dictPath);
    SetUp();
    docsPath = dir.file("data.db");
    std::filesystem::remove(docsPath);
    c.damage(*this);
    testing::internal::CaptureStderr();
    auto dbs = Databases::open(docsPath, dictPath);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(dbs) << c.what;
    EXPECT_NE(err.find(c.namesDocs ? docsPath : dictPath), std::string::npos)
        << c.what << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
  }
}

}  // namespace
}  // namespace vandrel
