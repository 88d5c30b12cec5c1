/*
 * Sets up a new player in real database files in a temporary directory and reads back what was
 * written. The fixture opens the databases, then builds the settings and warehouse stores on them;
 * a start writes the defaults only if the settings describe a new player. From there the tests
 * cover the exact values and their order, repeated starts, a write that fails halfway, and rows
 * whose stored hash no longer fits their text. Open must come before anything else in a test, as
 * the stores are empty until then.
 */
#include "shell/services/new_player.h"

#include <gtest/gtest.h>

#include "dictionary_fixture.h"
#include "shell/services/databases.h"
#include "shell/services/item_value.h"
#include "support/temp_dir.h"

namespace vandrel {
namespace {

using engine::db::Statement;

class NewPlayerTest : public ::testing::Test {
 protected:
  // The stores are built last because they refer to the storage, which has its place only once the
  // opened databases have been moved into dbs. Without levels the dictionary's level tables are
  // left empty.
  void open(bool withLevels = true) {
    ASSERT_TRUE(testing_shell::writeDictionary(dir.file("dict.db"), withLevels));
    auto opened = Databases::open(dir.file("data.db"), dir.file("dict.db"));
    ASSERT_TRUE(opened);
    dbs = std::move(*opened);
    ASSERT_TRUE(dbs.createTables());
    settings.emplace(*dbs.storage, integrity);
    warehouse.emplace(*dbs.storage, integrity);
  }
  // Does what a game start does: ask first, then write. Calling it twice is how the tests play a
  // second start. The clock is a fixed number, so it can be found again in the settings.
  void start() {
    if (isNewPlayer(*settings))
      writeNewPlayerDefaults(
          {*dbs.storage, *settings, *dbs.dictionary, *warehouse, 1767268800, [this] { ++notifications; }});
  }
  struct Row {
    std::string meta, hash;
    int64_t category, itemId;
  };
  // Ordered by id, the rows come in the order they were inserted, so index 0 is the first starter
  // item.
  std::vector<Row> rows() {
    std::vector<Row> out;
    auto s =
        dbs.storage->prepare("SELECT meta, hash, category, item_id FROM warehouse ORDER BY id");
    while (s.step() == Statement::Step::Row)
      out.push_back({s.text(0), s.text(1), s.int64(2), s.int64(3)});
    return out;
  }

  testing_support::TempDir dir;
  BuildSettings build;
  // Members are built from top to bottom and destroyed in reverse: build must stand before
  // integrity, which uses it, and dbs before the two stores, so that these go first.
  Integrity integrity{build, "iPhone OS", "fixed"};
  Databases dbs;
  std::optional<SettingsStore> settings;
  std::optional<WarehouseRows> warehouse;
  int notifications = 0;
};

TEST_F(NewPlayerTest, FirstStartWritesDefaultsAndTwoVerifiedStarterRows) {
  open();
  start();
  EXPECT_EQ(settings->getSetting("balance"), SettingValue(1000));
  EXPECT_EQ(settings->getSetting("energy"), SettingValue(100));
  // Luck and intuition come from the dictionary's level tables; with empty tables both are 1.
  EXPECT_EQ(settings->getSetting("luck"), SettingValue(3));
  EXPECT_EQ(settings->getSetting("intuition"), SettingValue(2));
  EXPECT_EQ(settings->getSetting("subversion"), SettingValue(1767268800));
  EXPECT_EQ(settings->getSetting("tutorial_step"), SettingValue(1));
  EXPECT_EQ(settings->getSetting("userAuthType"), SettingValue("vk"));
  EXPECT_EQ(settings->getSetting("token"), SettingValue(""));
  EXPECT_EQ(notifications, 1);

  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].itemId, 1085);
  EXPECT_EQ(r[1].itemId, 500);
  for (const auto& row : r) {
    EXPECT_EQ(row.category, 0);
    EXPECT_TRUE(warehouse->verifies(row.meta, row.hash));
  }
  // Compared character by character, key order included, because the hash is verified against the
  // stored text and not against the item's fields. The two rows have different key orders, so
  // sorting the keys would break this test.
  EXPECT_EQ(r[0].meta,
            R"({"durability":6,"price":200,"img":"zarvell","h":1,"center":1,"weight":1,)"
            R"("has_value":1,"can_contain_items":0,"reputation":1,"objectLink":0,"w":0,)"
            R"("imageFile":"images/objects/zarvell@2x.png","drop_rate":3,"id":1085,)"
            R"("name":"Zarvell","group":1,"quality":9,"located_only_in_box":1,"item_amount":1,)"
            R"("category":0})");
  EXPECT_EQ(r[1].meta,
            R"({"durability":4,"price":10,"img":"stul5","h":1,"center":1,"category":0,)"
            R"("has_value":1,"can_contain_items":0,"objectLink":0,"reputation":1,)"
            R"("imageFile":"images/objects/chernila@2x.png","w":1,"id":500,"drop_rate":2,)"
            R"("group":1,"name":"Стул 5","position":"14","item_amount":1,)"
            R"("located_only_in_box":0,"weight":4,"quality":1})");
  auto starter = decodeItemMeta(r[0].meta);
  ASSERT_TRUE(starter);
  // Read back from the stored text, durability 6 falls in the Normal band, so the value is the
  // price of 200; the ideal is 200 x 1.15 = 230.
  EXPECT_EQ(calculateValue(*starter), 200);
  EXPECT_EQ(calculateValueIdeal(*starter), 230);
}

TEST_F(NewPlayerTest, DefaultsAreWrittenInTheirOrderWithTheNotificationAfterTheClock) {
  open();
  auto keys = [this] {
    std::string out;
    auto s = dbs.storage->prepare("SELECT var FROM settings ORDER BY id");
    while (s.step() == Statement::Step::Row) out += s.text(0) + " ";
    return out;
  };
  // The callback reads the settings at the moment it is called. It must find the five keys up to
  // the clock value in subversion, and none of those that follow, tutorial_step first.
  std::string beforeNotification;
  writeNewPlayerDefaults(
      {*dbs.storage, *settings, *dbs.dictionary, *warehouse, 1767268800, [&] { beforeNotification = keys(); }});
  EXPECT_EQ(beforeNotification, "balance energy luck intuition subversion ");
  EXPECT_EQ(keys(),
            "balance energy luck intuition subversion tutorial_step slot1 slot2 slot3 slot4 "
            "slot1_sold slot2_sold slot3_sold slot4_sold slot_date userID userAuthType token ");
}

TEST_F(NewPlayerTest, SecondStartChangesNothing) {
  open();
  start();
  // A known player may have spent everything: balance and energy are 0, but one game played is
  // enough to keep the defaults from being written again.
  settings->setSetting("balance", 0);
  settings->setSetting("energy", 0);
  settings->setSetting("games", 1);
  start();
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(settings->getSetting("balance"), SettingValue(0));
  EXPECT_EQ(notifications, 1);
}

// The second setup restores the balance but adds its two starter rows to the old ones without
// clearing the warehouse, hence four.
TEST_F(NewPlayerTest, AllFourTestKeysAtZeroMakeANewPlayerAgain) {
  open();
  start();
  for (const char* key : {"balance", "games", "luck", "energy"}) settings->setSetting(key, 0);
  start();
  EXPECT_EQ(settings->getSetting("balance"), SettingValue(1000));
  EXPECT_EQ(rows().size(), 4u);
}

// Any one of the four keys alone keeps a player from being set up again.
TEST_F(NewPlayerTest, OneTestKeyAboveZeroIsEnoughToBeKnown) {
  open();
  for (const char* kept : {"balance", "games", "luck", "energy"}) {
    SCOPED_TRACE(kept);
    // Sets the key under test to 1 and the others to 0. The string_view makes the comparison look
    // at the characters and not at the pointers.
    for (const char* key : {"balance", "games", "luck", "energy"})
      settings->setSetting(key, std::string_view(key) == kept ? 1 : 0);
    EXPECT_FALSE(isNewPlayer(*settings));
  }
  for (const char* key : {"balance", "games", "luck", "energy"}) settings->setSetting(key, 0);
  EXPECT_TRUE(isNewPlayer(*settings));
}

TEST_F(NewPlayerTest, AFailedWriteLeavesThePlayerNewWithNothingWritten) {
  open();
  // The last write of the block, the second starter row, fails.
  ASSERT_TRUE(dbs.storage->exec(
      "CREATE TRIGGER refuse AFTER INSERT ON warehouse WHEN NEW.item_id = 500 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  // By the time the trigger aborts, the settings and the first starter row have been written. They
  // must all be taken back, or the next start would find a balance and skip the missing item.
  EXPECT_FALSE(writeNewPlayerDefaults(
      {*dbs.storage, *settings, *dbs.dictionary, *warehouse, 1767268800, [] {}}));
  EXPECT_TRUE(rows().empty());
  auto count = dbs.storage->prepare("SELECT count(*) FROM settings");
  ASSERT_EQ(count.step(), Statement::Step::Row);
  EXPECT_EQ(count.int64(0), 0);
  EXPECT_TRUE(isNewPlayer(*settings));

  // With the trigger gone an ordinary start succeeds, so the failed one did not leave the storage
  // stuck in an unfinished transaction.
  ASSERT_TRUE(dbs.storage->exec("DROP TRIGGER refuse"));
  start();
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(settings->getSetting("tutorial_step"), SettingValue(1));
}

TEST_F(NewPlayerTest, EmptyLevelTablesGiveLevelOne) {
  open(false);
  start();
  EXPECT_EQ(settings->getSetting("luck"), SettingValue(1));
  EXPECT_EQ(settings->getSetting("intuition"), SettingValue(1));
}

TEST_F(NewPlayerTest, EditedRowNoLongerVerifies) {
  open();
  start();
  auto r = rows();
  std::string edited = r[1].meta;
  // The searched text is 14 characters long, so exactly the durability is replaced. On a price of
  // 10 the change from 4 to 9 would lift the value from 3 to 12, but the old hash no longer fits.
  edited.replace(edited.find("\"durability\":4"), 14, "\"durability\":9");
  EXPECT_FALSE(warehouse->verifies(edited, r[1].hash));
}

}  // namespace
}  // namespace vandrel
