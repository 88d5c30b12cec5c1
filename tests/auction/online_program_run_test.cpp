// Two vandrel programs, headless on the real clock, play one online auction against each other
// through one stand-in server, as two players on one machine would: both open Rio de Janeiro's
// first online row, meet, enter one room and bid; the gateway confirms exactly one winner. A
// screenshot of each during the auction lands in build/screenshots/.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/db/sqlite.h"
#include "support/server_process.h"
#include "support/temp_dir.h"
#include "tests/auction/program_script.h"

namespace {

struct Words {
  std::string continueText, visit, bids, over;
};
const Words kEnglish{"CONTINUE", "VISIT", "BIDS", "BIDDING IS OVER"};
const Words kRussian{"ПРОДОЛЖИТЬ", "ПОСЕТИТЬ", "СТАВКИ", "ТОРГИ ЗАВЕРШЕНЫ"};

// From the start to the first online row of Rio de Janeiro (1366 × 768), which needs two
// players; the second player taps it a second later, so that the first one hosts.
std::string toTheRow(const Words& w, int delayMs) {
  return "wait 5100\n"
         "tap-text " + w.continueText + "\n"
         "wait 100\n"
         "tap 488 498\n"  // Rio de Janeiro's anchor
         "wait 100\n"
         "tap-text " + w.visit + "\n"
         "wait " + std::to_string(400 + delayMs) + "\n"
         "tap 683 336\n"  // the first online row
         "wait-text 20000 " + w.bids + "\n";
}

// A screenshot during the auction, then one of the result once it shows.
std::string shotsToTheEnd(const Words& w, const std::string& shots, const std::string& lang) {
  return "screenshot " + shots + "/online_auction_" + lang + ".png\n"
         "wait-text 30000 " + w.over + "\n"
         "wait 1500\n"
         "screenshot " + shots + "/online_result_" + lang + ".png\n";
}

std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

int64_t storedInt(const std::string& docs, const char* key) {
  auto db = engine::db::Database::open(docs + "/data.db", engine::db::Database::Mode::ReadOnly).db;
  if (!db) return -1;
  auto s = db->prepare("SELECT int FROM settings WHERE var = ?1");
  s.bind(1, key);
  return s.step() == engine::db::Statement::Step::Row ? s.int64(0) : 0;
}

TEST(OnlineProgramRun, TwoRealClockGamesMeetBidAndTheGatewayConfirmsOneWinner) {
  testing_support::TempDir dir;
  const std::string serverDb = dir.file("server.db");
  testing_support::ServerProcess server(VANDREL_SERVER_EXE, {"--db", serverDb});
  ASSERT_TRUE(server.ready());
  const std::string shots = vandrel::auction_test::screenshotsFolder();

  // Both players wait two seconds in the room before the first raise, so both are in it;
  // the first raises 10 and 30, the second 20 in between.
  const std::string first = dir.file("first.txt"), second = dir.file("second.txt");
  std::ofstream(first) << toTheRow(kEnglish, 0)
                       << "wait 2000\n"
                          "tap-image raise-btn\n"
                          "wait 3000\n"
                          "tap-image raise-btn\n"
                          "wait 800\n"
                       << shotsToTheEnd(kEnglish, shots, "en");
  std::ofstream(second) << toTheRow(kRussian, 1000)
                        << "wait 3500\n"
                           "tap-image raise-btn\n"
                           "wait 1500\n"
                        << shotsToTheEnd(kRussian, shots, "ru");

  const std::string address = "http://127.0.0.1:" + std::to_string(server.httpPort());
  const std::string relay = "127.0.0.1:" + std::to_string(server.relayPort());
  auto game = [&](const std::string& lang, const std::string& docs, const std::string& script) {
    return std::vector<std::string>{"--headless", "--real-clock", "--lang", lang, "--screen", "1366x768",
                                    "--docs", docs, "--server", address, "--relay", relay, "--script", script};
  };
  const std::string docsFirst = dir.file("first"), docsSecond = dir.file("second");
  testing_support::ChildProcess a(VANDREL_GAME_EXE, game("en", docsFirst, first));
  testing_support::ChildProcess b(VANDREL_GAME_EXE, game("ru", docsSecond, second));
  ASSERT_TRUE(a.spawned() && b.spawned());
  const int statusA = a.finish(0, std::chrono::seconds(90));
  const int statusB = b.finish(0, std::chrono::seconds(90));
  ASSERT_EQ(statusA, 0) << a.out() << a.err();
  ASSERT_EQ(statusB, 0) << b.out() << b.err();

  // Exactly one won, the one whose raise of 30 came last; the other lost.
  EXPECT_EQ(storedInt(docsFirst, "wins"), 1);
  EXPECT_EQ(storedInt(docsFirst, "lost_games"), 0);
  EXPECT_EQ(storedInt(docsSecond, "wins"), 0);
  EXPECT_EQ(storedInt(docsSecond, "lost_games"), 1);
  EXPECT_EQ(storedInt(docsFirst, "energy"), 90);
  EXPECT_EQ(storedInt(docsSecond, "energy"), 90);
  EXPECT_NE(readAll(docsFirst + "/services.log").find("Game services: unlock"), std::string::npos)
      << "the online win's achievement";
  EXPECT_EQ(readAll(docsSecond + "/services.log").find("Game services: unlock"), std::string::npos);

  // The server's one room: the top bid 30, won once.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(serverDb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*), max(top_bid), sum(won) FROM rooms", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(st, 0), 1);
  EXPECT_EQ(sqlite3_column_int64(st, 1), 30);
  EXPECT_EQ(sqlite3_column_int64(st, 2), 1);
  sqlite3_finalize(st);
  sqlite3_close(db);
  for (const char* png : {"/online_auction_en.png", "/online_auction_ru.png"})
    EXPECT_GT(std::filesystem::file_size(shots + png), 1000u) << png;
}

}  // namespace
