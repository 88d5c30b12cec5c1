/*
 * Checks how settings are written, hashed and read back. Each test gets a fresh in-memory table
 * and goes through the store, then often looks at or alters the raw rows with SQL to see what the
 * store alone would hide. A key that is missing, fails its hash or cannot be queried reads as
 * zero, so row counts are used where those cases must be told apart.
 */
#include "shell/services/settings_store.h"

#include <gtest/gtest.h>

#include <string>

#include "settings_fixture.h"

namespace vandrel {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Counts rows of exactly this key. Parameters are numbered from 1 but result columns from 0.
  long long rowCount(const std::string& key) {
    auto st = db->prepare("SELECT count(*) FROM settings WHERE var = ?1");
    st.bind(1, key);
    st.step();
    return st.int64(0);
  }

  // Declared before the references below, which bind to its members.
  testing_shell::MemorySettings mem;
  BuildSettings& build = mem.build;
  Integrity& integrity = mem.integrity;
  std::unique_ptr<engine::db::Database>& db = mem.db;
  std::optional<SettingsStore>& store = mem.store;
};

TEST_F(SettingsStoreTest, MissingKeyAndStoredZeroBothReadZero) {
  EXPECT_EQ(store->getSetting("balance"), SettingValue(0));
  // The value read is the same before and after this write; only the row count shows that a stored
  // zero takes a row.
  store->setSetting("balance", 0);
  EXPECT_EQ(store->getSetting("balance"), SettingValue(0));
  EXPECT_EQ(rowCount("balance"), 1);
}

TEST_F(SettingsStoreTest, ARemovedKeyLeavesNoRowAndReadsZero) {
  store->setSetting("record", "[2]");
  store->setSetting("balance", 1000);
  store->removeSetting("record");
  EXPECT_EQ(rowCount("record"), 0);
  EXPECT_EQ(store->getSetting("record"), SettingValue(0));
  EXPECT_EQ(store->getSetting("balance"), SettingValue(1000));
  // Removing a key that has no row must pass quietly.
  store->removeSetting("never stored");
}

TEST_F(SettingsStoreTest, NumbersAndTextsRoundTrip) {
  const SettingValue cases[] = {
      1000, -10, 512.5, -5, 1767268800, "Anonimous", "", "Стул 5", "it's \"quoted\"", 0.1};
  for (const auto& v : cases) {
    // Every value goes to the same key, so numbers and texts overwrite each other and the single
    // row at the end proves that writes replace instead of adding.
    store->setSetting("k", v);
    EXPECT_EQ(store->getSetting("k"), v) << v.toText();
  }
  EXPECT_EQ(rowCount("k"), 1);
}

TEST_F(SettingsStoreTest, HashIsValueKeyValue) {
  store->setSetting("balance", 1000);
  store->setSetting("username", "Anonimous");
  auto s = db->prepare("SELECT hash FROM settings WHERE var = ?1");
  s.bind(1, "balance");
  ASSERT_EQ(s.step(), engine::db::Statement::Step::Row);
  EXPECT_EQ(s.text(0), integrity.enhash("1000balance1000"));
  // SQLite takes new bindings only after a stepped statement has been reset.
  s.reset();
  s.bind(1, "username");
  ASSERT_EQ(s.step(), engine::db::Statement::Step::Row);
  EXPECT_EQ(s.text(0), integrity.enhash("AnonimoususernameAnonimous"));
}

TEST_F(SettingsStoreTest, HandEditedIntReadsZero) {
  store->setSetting("balance", 1000);
  // Raw SQL bypasses the store, so the hash still covers 1000 and the row no longer verifies.
  ASSERT_TRUE(db->exec("UPDATE settings SET \"int\" = 999999 WHERE var = 'balance'"));
  EXPECT_EQ(store->getSetting("balance"), SettingValue(0));
  // SQLite's column types are loose: an INTEGER column keeps the text 'lots' as it is.
  ASSERT_TRUE(db->exec("UPDATE settings SET \"int\" = 'lots' WHERE var = 'balance'"));
  EXPECT_EQ(store->getSetting("balance"), SettingValue(0));
  // The next write replaces value and hash.
  store->setSetting("balance", 5);
  EXPECT_EQ(store->getSetting("balance"), SettingValue(5));
}

TEST_F(SettingsStoreTest, NumberThenTextKeepsBothColumnsAndReadsTheText) {
  store->setSetting("slot_date", 0);
  // Writing a text leaves the 0 in the number column, so a reader must prefer the text when both
  // are filled.
  store->setSetting("slot_date", "2026-01-02");
  EXPECT_EQ(store->getSetting("slot_date"), SettingValue("2026-01-02"));
  auto s = db->prepare("SELECT \"int\", text FROM settings WHERE var = 'slot_date'");
  ASSERT_EQ(s.step(), engine::db::Statement::Step::Row);
  EXPECT_EQ(s.int64(0), 0);
  EXPECT_EQ(s.text(1), "2026-01-02");
  EXPECT_EQ(rowCount("slot_date"), 1);
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
  store->setSetting("userid", 7);
  store->setSetting("userID", 8);
  EXPECT_EQ(store->getSetting("userid"), SettingValue(7));
  EXPECT_EQ(store->getSetting("userID"), SettingValue(8));
}

TEST_F(SettingsStoreTest, RowsFromAnotherDeviceReadZero) {
  store->setSetting("energy", 100);
  // Only the device id differs, yet the same row fails verification because the hash depends on
  // it.
  Integrity other{build, "Android", "device-2"};
  SettingsStore moved(*db, other);
  EXPECT_EQ(moved.getSetting("energy"), SettingValue(0));
}

TEST_F(SettingsStoreTest, FailingStatementPrintsOneLineAndChangesNothing) {
  store->setSetting("energy", 100);
  // Without the table both the write and the read fail; the read must then fall back to zero.
  ASSERT_TRUE(db->exec("DROP TABLE settings"));
  testing::internal::CaptureStderr();
  store->setSetting("energy", 5);
  const SettingValue read = store->getSetting("energy");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read, SettingValue(0));
  EXPECT_NE(err.find("no such table: settings"), std::string::npos) << err;
}

TEST(SettingValueText, NumberToTextRule) {
  // One third is cut to 14 digits, and large whole numbers such as 1e20 are written out without an
  // exponent. The hash covers this text, so a change in the rule would make stored rows fail.
  const std::pair<double, const char*> cases[] = {
      {1000, "1000"},
      {-10, "-10"},
      {512.5, "512.5"},
      {0, "0"},
      {1.0 / 3, "0.33333333333333"},
      {1e15, "1000000000000000"},
      {-0.25, "-0.25"},
      {1e20, "100000000000000000000"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(SettingValue(n).toText(), text);
}

// A value far past the integer range, as a stored float or a numeric text, reads back as the
// range's end, never as whatever an out-of-range cast happens to give.
TEST_F(SettingsStoreTest, HugeNumbersVerifyAndHoldAtTheRangesEnd) {
  store->setSetting("balance", 1e20);
  EXPECT_EQ(store->getSetting("balance"), SettingValue(1e20));
  EXPECT_EQ(store->getSetting("balance").toInt(), INT64_MAX);
  EXPECT_EQ(SettingValue("-1e30").toInt(), INT64_MIN);
}

}  // namespace
}  // namespace vandrel
