// The real game killed at many points of a first start and started again on the same folder:
// the new player's block is there whole or not at all, and the next start completes it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "shell/services/settings_store.h"
#include "shell/services/warehouse_rows.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

using engine::db::Database;
using engine::db::Statement;
using testing_support::ChildProcess;
using Clock = std::chrono::steady_clock;

namespace {

// Every key of the new player's block with the value it is written with (luck and intuition
// are the dictionary's top levels, subversion the time of the start: present and verifying).
const std::pair<const char*, const char*> kBlock[] = {
    {"balance", "1000"},     {"energy", "100"},       {"luck", nullptr},
    {"intuition", nullptr},  {"subversion", nullptr}, {"tutorial_step", "1"},
    {"slot1", "0"},          {"slot2", "0"},          {"slot3", "0"},
    {"slot4", "0"},          {"slot1_sold", "0"},     {"slot2_sold", "0"},
    {"slot3_sold", "0"},     {"slot4_sold", "0"},     {"slot_date", "0"},
    {"userID", "0"},         {"userAuthType", "vk"},  {"token", ""},
};

std::vector<std::string> gameArgs(const std::string& docs, const std::string& script) {
  return {"--headless", "--docs", docs, "--server", "http://127.0.0.1:9", "--platform", "Linux",
          "--lang", "en", "--script", script};
}

int64_t count(Database& db, const std::string& sql) {
  auto s = db.prepare(sql);
  return s.step() == Statement::Step::Row ? s.int64(0) : -1;
}

// The block's rows as they stand in the file: how many of its keys and starter rows exist.
std::pair<int64_t, int64_t> blockRows(const std::string& docs) {
  auto opened = Database::open(docs + "/data.db", Database::Mode::ReadOnly);
  if (!opened.db) return {0, 0};  // killed before the file was made
  std::string keys;
  for (const auto& [key, value] : kBlock) keys += std::string(keys.empty() ? "'" : ",'") + key + "'";
  const bool tables =
      count(*opened.db, "SELECT count(*) FROM sqlite_master WHERE name IN ('settings','warehouse')") == 2;
  if (!tables) return {0, 0};
  return {count(*opened.db, "SELECT count(*) FROM settings WHERE var IN (" + keys + ")"),
          count(*opened.db, "SELECT count(*) FROM warehouse")};
}

}  // namespace

TEST(FirstStartKill, TheNewPlayerIsSetUpWholeOrNotAtAllWhereverTheStartIsKilled) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing_support::TempDir dir;
  const std::string script = dir.file("run.txt");
  std::ofstream(script) << "wait 0\n";

  // How long a whole first start takes here, so the kills spread over all of it.
  auto started = Clock::now();
  {
    ChildProcess whole(VANDREL_GAME_EXE, gameArgs(dir.file("whole"), script));
    ASSERT_EQ(whole.finish(0, std::chrono::seconds(60)), 0) << whole.err();
  }
  const auto startTime = Clock::now() - started;
  EXPECT_EQ(blockRows(dir.file("whole")), std::make_pair(int64_t{18}, int64_t{2}));

  constexpr int kKills = 16;
  int whole = 0, none = 0;
  for (int i = 0; i < kKills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i));
    const std::string docs = dir.file("docs" + std::to_string(i));
    {
      ChildProcess game(VANDREL_GAME_EXE, gameArgs(docs, script));
      ASSERT_TRUE(game.spawned());
      std::this_thread::sleep_for(startTime * (i + 1) / kKills);  // a point of the real start
      game.finish(SIGKILL);
    }
    const auto [keys, rows] = blockRows(docs);
    EXPECT_TRUE((keys == 0 && rows == 0) || (keys == 18 && rows == 2)) << keys << " keys, " << rows << " rows";
    (keys == 0 ? none : whole) += 1;

    ChildProcess again(VANDREL_GAME_EXE, gameArgs(docs, script));
    ASSERT_EQ(again.finish(0, std::chrono::seconds(60)), 0) << again.err();
    EXPECT_EQ(blockRows(docs), std::make_pair(int64_t{18}, int64_t{2}));

    // And every value verifies under this installation's id.
    std::string id;
    std::ifstream(docs + "/device-id") >> id;
    vandrel::BuildSettings build;
    vandrel::Integrity integrity(build, "Linux", vandrel::deriveDeviceId(build, "Linux", id));
    auto db = Database::open(docs + "/data.db", Database::Mode::ReadWriteCreate).db;
    ASSERT_TRUE(db);
    vandrel::SettingsStore settings(*db, integrity);
    for (const auto& [key, value] : kBlock) {
      const vandrel::SettingValue stored = settings.getSetting(key);
      if (value)
        EXPECT_EQ(stored.toText(), value) << key;
      else
        EXPECT_GT(stored.toNumber(), 0) << key;
    }
    vandrel::WarehouseRows warehouse(*db, integrity);
    auto rowsRead = db->prepare("SELECT meta, hash FROM warehouse");
    while (rowsRead.step() == Statement::Step::Row)
      EXPECT_TRUE(warehouse.verifies(rowsRead.text(0), rowsRead.text(1)));
  }
  RecordProperty("killed_before_the_block", none);
  RecordProperty("killed_after_the_block", whole);
}
