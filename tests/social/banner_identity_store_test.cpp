// The module's own language rule and device id, and its store.
#include <gtest/gtest.h>

#include "engine/crypto/digest.h"
#include "engine/db/sqlite.h"
#include "social/banner_identity.h"
#include "social/banner_store.h"
#include "support/temp_dir.h"

namespace vandrel::social {
namespace {

// Checks two plain functions and one store class. The language rule and the device id go through
// tables of input and expected result, with the input printed on failure. The store tests write
// through the store into a SQLite file in a temporary folder, then look at the same table over a
// direct connection, so what the store answers and what the file holds are checked apart.
TEST(BannerLanguage, OnlyTheseNamesAndRuCodesGiveRussian) {
  struct Case {
    const char* ui;
    const char* lang;
  };
  // Names are matched exactly, case included: "українська" gives ru but "Українська" gives en, and
  // "Беларуская" counts only with the trailing U+202C character. The codes uk and be give en, and
  // "r" covers a text shorter than the code it is compared with.
  for (const Case c : {Case{"русский", "ru"}, Case{"Русский", "ru"}, Case{"українська", "ru"},
                       Case{"Беларуская\u202C", "ru"}, Case{"ru", "ru"}, Case{"ru-RU", "ru"},
                       Case{"ru_RU", "ru"}, Case{"uk", "en"}, Case{"be", "en"}, Case{"uk-UA", "en"},
                       Case{"Українська", "en"}, Case{"Беларуская", "en"}, Case{"Russian", "en"},
                       Case{"en", "en"}, Case{"", "en"}, Case{"r", "en"}})
    EXPECT_EQ(bannerLanguage(c.ui), c.lang) << c.ui;
}

TEST(BannerDeviceId, DigestOnPhonesThePlainIdOnWindowsAndMac) {
  engine::VirtualClock clock(0);
  const std::string key = "pW5nD8sK2vB7yR4qJ";
  struct Case {
    const char* platform;
    bool digest;
  };
  for (const Case c : {Case{"Android", true}, Case{"iOS", true}, Case{"Linux", true},
                       Case{"Win", false}, Case{"Mac OS X", false}}) {
    engine::FakeSystemInfo system(clock, {.platformName = c.platform});
    system.device = "device-123";
    const std::string id = bannerDeviceId(key, system);
    // "Linux" belongs to the platforms that get the HMAC-MD5 form, keyed with the module's key,
    // not to those with the plain id.
    EXPECT_EQ(id, c.digest ? engine::crypto::hmacMd5Hex(key, "device-123") : "device-123") << c.platform;
  }
}

TEST(BannerStore, ReadsTheFirstRowOfANameAndWritesEveryRowOfIt) {
  testing_support::TempDir dir;
  engine::Console console;
  const std::string path = dir.file("banners.db");
  {
    // The inner block ends this store's life before the file is opened directly below.
    BannerStore store = BannerStore::open(path, console);
    ASSERT_TRUE(store.ready());
    EXPECT_FALSE(store.getSettingBanner("ads"));
    store.setSettingBanner("ads", "one");
    store.setSettingBanner("ads", "two");
    EXPECT_EQ(store.getSettingBanner("ads"), "two");
    // A name with a quote is a plain value.
    store.setSettingBanner("it's", "x'); DROP TABLE settings; --");
    EXPECT_EQ(store.getSettingBanner("it's"), "x'); DROP TABLE settings; --");
  }
  auto db = engine::db::Database::open(path, engine::db::Database::Mode::ReadWriteCreate).db;
  ASSERT_TRUE(db);
  // The insert works only while the table allows two rows of one name. Reading must then give
  // "two", the earlier row, and the next write must change both, hence the count of 2 at the end.
  ASSERT_TRUE(db->exec("INSERT INTO settings (name, value) VALUES ('ads', 'second row')"));
  db.reset();
  BannerStore store = BannerStore::open(path, console);
  EXPECT_EQ(store.getSettingBanner("ads"), "two");
  store.setSettingBanner("ads", "three");
  // The store is still open here, so its write must already be committed for this second
  // connection to see it.
  db = engine::db::Database::open(path, engine::db::Database::Mode::ReadOnly).db;
  auto rows = db->prepare("SELECT count(*) FROM settings WHERE name = 'ads' AND value = 'three'");
  ASSERT_EQ(rows.step(), engine::db::Statement::Step::Row);
  EXPECT_EQ(rows.int64(0), 2);
}

TEST(BannerStore, AStoreThatCannotBeOpenedSaysSoAndKeepsNothing) {
  testing_support::TempDir dir;
  std::vector<std::string> lines;
  engine::Console console;
  console.setSink([&](const std::string& s) { lines.push_back(s); });
  BannerStore store = BannerStore::open(dir.file("missing/folder/banners.db"), console);
  EXPECT_FALSE(store.ready());
  store.setSettingBanner("ads", "x");
  EXPECT_FALSE(store.getSettingBanner("ads"));
  // Exactly one line: the failed open reports itself, while the write and the read after it add
  // nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("banners.db"), std::string::npos);
}

}  // namespace
}  // namespace vandrel::social
