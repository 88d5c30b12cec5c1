// The real game killed at many points of an action and started again on the same folder: a
// first start's new player's block is there whole or not at all, and the next start completes
// it; the older scenes' refill is kept whole and paid once; a container won and left half
// unpacked is neither lost nor paid twice.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/core/clock.h"
#include "engine/db/sqlite.h"
#include "shell/services/settings_store.h"
#include "shell/services/warehouse_rows.h"
#include "auction/pending_containers.h"
#include "auction/unpacking_figures.h"
#include "shell/services/item_value.h"
#include "support/kill_runs.h"
#include "support/server_process.h"
#include "support/temp_dir.h"
#include "tests/auction/program_script.h"

using engine::db::Database;
using engine::db::Statement;
using testing_support::ChildProcess;
using testing_support::scriptAt;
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
  const std::string script = scriptAt(dir.file("run.txt"), "wait 0\n");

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

namespace {

using testing_support::countWrites;
using testing_support::Documents;

// Game time in a headless run starts at the virtual clock's own start.
int64_t headlessStart() { return engine::VirtualClock().epochSeconds(); }

// A player of an earlier start, with these settings stored as that installation stores them.
std::string playerFolder(const testing_support::TempDir& dir,
                         const std::vector<std::pair<std::string, int64_t>>& settings) {
  const std::string docs = dir.file("player");
  EXPECT_EQ(testing_support::runToTheEnd(docs, scriptAt(dir.file("start.txt"), "wait 0\n")), 0);
  Documents d(docs);
  EXPECT_TRUE(d.ok());
  for (const auto& [key, value] : settings) d.set(key, static_cast<long long>(value));
  return docs;
}

// The writes of an action: those of the whole script after those of its part before the
// action, each run on a fresh copy of the player.
std::pair<int64_t, int64_t> actionWrites(const testing_support::TempDir& dir, const std::string& player,
                                         const std::string& before, const std::string& script) {
  testing_support::copyDocuments(player, dir.file("count"));
  const int64_t first = countWrites(dir.file("count"), before) + 1;
  testing_support::copyDocuments(player, dir.file("count"));
  const int64_t last = countWrites(dir.file("count"), script);
  EXPECT_GT(first, 1);
  EXPECT_GE(last, first) << "the action wrote nothing";
  return {first, last};
}

}  // namespace

// The older top bar's refill (a tap) and its clock-back reset (at the bar's build) each write
// the energy and its refill time: killed before any write of the action, both or neither
// stay, and the next start ends with the refill paid once, or the reset done.
TEST(OlderRefillKill, TheEnergyAndItsTimeStayTogetherAndTheRefillIsPaidOnce) {
  testing_support::TempDir dir;
  const int64_t start = headlessStart();
  struct Case {
    const char* what;
    int64_t subversion;  // before the run
    const char* before;  // the script up to the action
    const char* action;  // the action's own lines
    int64_t energy;      // after it
  };
  const Case cases[] = {
      {"refill", start - 4000, "scene stats\nwait 100\n", "tap-image topbar-energy\nwait 100\n", 10 + 5},
      {"clock-back reset", start + 3700, "wait 0\n", "scene stats\nwait 100\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string player = playerFolder(dir, {{"energy", 10}, {"subversion", c.subversion}, {"level", 1}});
    const std::string prefix = scriptAt(dir.file("prefix.txt"), c.before);
    const std::string script = scriptAt(dir.file("action.txt"), std::string(c.before) + c.action);
    const auto [first, last] = actionWrites(dir, player, prefix, script);
    ASSERT_FALSE(HasFailure());
    RecordProperty(std::string(c.what) + " writes", static_cast<int>(last - first + 1));
    for (int64_t n = first; n <= last; ++n) {
      SCOPED_TRACE("killed before write " + std::to_string(n));
      const std::string docs = dir.file("killed");
      testing_support::copyDocuments(player, docs);
      ASSERT_TRUE(testing_support::killAtWrite(docs, script, n));
      {
        Documents d(docs);
        const int64_t energy = d.get("energy").toInt(), subversion = d.get("subversion").toInt();
        const bool untouched = energy == 10 && subversion == c.subversion;
        const bool done = energy == c.energy && subversion >= start && subversion <= start + 1;
        EXPECT_TRUE(untouched || done) << "energy " << energy << ", subversion " << subversion - start;
      }
      ASSERT_EQ(testing_support::runToTheEnd(docs, script), 0);
      Documents d(docs);
      EXPECT_EQ(d.get("energy").toInt(), c.energy);
      EXPECT_GE(d.get("subversion").toInt(), start);
      EXPECT_LE(d.get("subversion").toInt(), start + 1);
      EXPECT_EQ(d.unverified(), std::vector<std::string>{});
    }
  }
}

namespace {

// What a container's unpacking has come to in a documents folder: the coins, the items stored
// from it (rows after the player's own), what is still left of it, and whether every stored
// hash verifies.
struct Unpacked {
  int64_t balance = 0, reputation = 0;
  int64_t storedValue = 0, storedRows = 0;
  std::optional<vandrel::auction::PendingContainer> left;  // the one record, when it stands
  int64_t records = 0;
  std::vector<std::string> unverified;
};

Unpacked unpackedIn(const std::string& docs, int64_t playerRows) {
  Documents d(docs);
  Unpacked u;
  u.balance = d.get("balance").toInt();
  u.reputation = d.get("reputation").toInt();
  for (const vandrel::WarehouseRow& row : d.warehouse().allRows()) {
    if (row.id <= playerRows) continue;
    ++u.storedRows;
    if (auto meta = vandrel::decodeItemMeta(row.meta)) u.storedValue += vandrel::calculateValue(*meta);
  }
  u.unverified = d.unverified();
  auto read = d.db().prepare("SELECT record, hash FROM pending_containers", false);
  while (read.valid() && read.step() == Statement::Step::Row) {
    ++u.records;
    if (d.integrity().enhash(read.text(0)) != read.text(1)) u.unverified.push_back("pending container");
    u.left = vandrel::auction::decodePendingContainer(read.text(0));
  }
  return u;
}

int64_t leftValue(const Unpacked& u) {
  return u.left ? vandrel::auction::pendingSettlement(*u.left).sale : 0;
}

}  // namespace

// The steps of an offline auction won with 5000 coins, its container opened and left half
// unpacked as the game ends: one item sold, one stored, the rest in the cells or not yet opened.
struct UnpackingStep {
  const char* name;
  const char* lines;
};
const UnpackingStep kUnpackingSteps[] = {
    {"payment",
     "expect-text CONGRATULATIONS!\n"
     "tap-image rate-btn\nwait 450\n"  // the container opens: the price is paid
     "tap 323 585\nwait 300\n"          // a box of value, which spills two contents
     "tap 150 585\nwait 500\n"},        // an object: four cells filled, none scrolled away
    {"sale", "tap 780 245\nwait 100\ntap-text SELL FOR\nwait 100\n"},  // the first cell
    {"store", "tap 940 245\nwait 100\ntap-text SEND TO\nwait 100\n"},  // the second
};

std::string unpackingScript(size_t steps) {
  std::string script = std::string(vandrel::auction_test::kToSanFranciscosBoard) +
                       "tap-text CONTINUE\nwait 100\n"  // the guide's step on the board
                       "tap 683 340\nwait 1100\nexpect-text BIDS\n";
  // Outbids them all: taps where the raise button stands, and once the result covers it they
  // land on the popup's dark layer, as a player's would (a script cannot tap-image what is covered).
  for (int i = 0; i < 60; ++i) script += "tap 1216 703\nwait 500\n";
  for (size_t i = 0; i < steps; ++i) script += kUnpackingSteps[i].lines;
  return script;
}

class UnpackingKill : public ::testing::TestWithParam<size_t> {};

// Killed before each write of one step: right after the kill the price, the coins and the
// items are there all together or not yet; the next start settles what is left once, at its
// value; every hash verifies.
TEST_P(UnpackingKill, AContainerLeftOpenIsNeitherLostNorPaidTwice) {
  const size_t step = GetParam();
  testing_support::TempDir dir;
  const int64_t coins = 5000;  // enough to outbid every computer bidder
  const std::string player = playerFolder(dir, {{"balance", coins}});
  const int64_t playerRows = static_cast<int64_t>(Documents(player).warehouse().allRows().size());
  const size_t all = std::size(kUnpackingSteps);
  const std::string before = scriptAt(dir.file("before.txt"), unpackingScript(step));
  const std::string through = scriptAt(dir.file("through.txt"), unpackingScript(step + 1));
  const std::string script = scriptAt(dir.file("unpacking.txt"), unpackingScript(all));
  const std::string restart = scriptAt(dir.file("restart.txt"), "wait 0\n");

  // The whole run: what the container is worth all told, paid once.
  const std::string whole = dir.file("whole");
  testing_support::copyDocuments(player, whole);
  ASSERT_EQ(testing_support::runToTheEnd(whole, script), 0);
  const Unpacked open = unpackedIn(whole, playerRows);
  ASSERT_TRUE(open.left) << "the unpacking is left open";
  ASSERT_EQ(open.storedRows, 1);
  ASSERT_GT(open.left->receivedSum, 0);
  const int64_t price = open.left->pricePaid;
  const int64_t total = open.balance + open.storedValue + leftValue(open);
  EXPECT_EQ(open.balance, coins - price + open.left->receivedSum);

  const auto [first, last] = actionWrites(dir, player, before, through);
  ASSERT_FALSE(HasFailure());
  RecordProperty("writes", static_cast<int>(last - first + 1));
  // The last step also runs once without a kill.
  const int64_t end = step + 1 == all ? last + 1 : last;
  for (int64_t n = first; n <= end; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    const std::string docs = dir.file("killed");
    testing_support::copyDocuments(player, docs);
    if (n <= last)
      ASSERT_TRUE(testing_support::killAtWrite(docs, script, n));
    else
      ASSERT_EQ(testing_support::runToTheEnd(docs, script), 0);
    const Unpacked killed = unpackedIn(docs, playerRows);
    EXPECT_EQ(killed.unverified, std::vector<std::string>{});
    EXPECT_LE(killed.records, 1);
    if (!killed.left) {
      EXPECT_EQ(killed.balance, coins) << "not paid, so nothing of it either";
      EXPECT_EQ(killed.storedRows, 0);
    } else {
      EXPECT_EQ(killed.left->pricePaid, price);
      EXPECT_EQ(killed.balance, coins - price + killed.left->receivedSum);
      EXPECT_EQ(killed.balance + killed.storedValue + leftValue(killed), total);
    }

    ASSERT_EQ(testing_support::runToTheEnd(docs, restart), 0);
    const Unpacked after = unpackedIn(docs, playerRows);
    EXPECT_EQ(after.records, 0) << "settled and gone";
    EXPECT_EQ(after.unverified, std::vector<std::string>{});
    if (!killed.left) {
      EXPECT_EQ(after.balance, coins);
      EXPECT_EQ(after.reputation, 0);
    } else {
      EXPECT_EQ(after.balance + after.storedValue, total) << "everything sold or stored, once";
      EXPECT_EQ(after.reputation, vandrel::auction::offlineReputationChange(after.balance - coins));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, UnpackingKill,
                         ::testing::Range<size_t>(0, std::size(kUnpackingSteps)),
                         [](const ::testing::TestParamInfo<size_t>& p) {
                           return std::string(kUnpackingSteps[p.param].name);
                         });
