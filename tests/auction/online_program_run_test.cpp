// Two vandrel programs, headless on the real clock, play one online auction against each other
// through one stand-in server, as two players on one machine would: both open Rio de Janeiro's
// first online row, meet, enter one room and bid; the gateway confirms exactly one winner. A
// screenshot of each during the auction lands in build/screenshots/.
//
// The real clocks run at whatever speed the machine allows, so every step waits for the state
// it needs, bounded by a generous deadline, and never for a fixed time: the first game hosts
// because the second starts only once the first waits in the lobby, and each raise waits for
// the other player's bid (or, the first one, for the other player to be in the room).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "auction/lobby.h"
#include "engine/db/sqlite.h"
#include "support/relay_peer.h"
#include "support/server_process.h"
#include "support/temp_dir.h"
#include "tests/auction/program_script.h"

namespace {

struct Words {
  std::string continueText, visit, participants, bids, over;
};
const Words kEnglish{"CONTINUE", "VISIT", "NUMBER OF PARTICIPANTS", "BIDS", "BIDDING IS OVER"};
const Words kRussian{"ПРОДОЛЖИТЬ", "ПОСЕТИТЬ", "КОЛ-ВО УЧАСТНИКОВ", "СТАВКИ", "ТОРГИ ЗАВЕРШЕНЫ"};

// The room names the host gives: itself first, in its own (English) words.
const std::string kHostName = "Player 1", kGuestName = "Player 2";

// From the start to the first online row of Rio de Janeiro (1366 × 768), which needs two
// players. The board seeds the lobby's owner id with the milliseconds since the start, so the
// second game opens it boardDelayMs later in its run than the first did: two games that opened
// it at the same millisecond would share one id and ignore each other.
std::string toTheRow(const Words& w, int boardDelayMs) {
  return "wait-text 60000 " + w.continueText + "\n"  // the guide's first step, on the map
         "tap-text " + w.continueText + "\n"
         "wait 100\n"
         "tap 488 498\n"  // Rio de Janeiro's anchor
         "wait-text 30000 " + w.visit + "\n"
         "wait " + std::to_string(boardDelayMs) + "\n"
         "tap-text " + w.visit + "\n"
         "wait-text 30000 " + w.participants + "\n"  // the first row is built
         "tap 683 336\n";                              // the first online row
}

// A screenshot during the auction once the bid rows have slid in, then one of the result once
// the gateway's answer shows.
std::string shotsToTheEnd(const Words& w, const std::string& result, const std::string& shots, const std::string& lang) {
  return "wait 800\n"
         "screenshot " + shots + "/online_auction_" + lang + ".png\n"
         "wait-text 60000 " + w.over + "\n"
         "wait-text 60000 " + result + "\n"
         "wait 500\n"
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

  // The first raises 10 once the second is in the room, and 30 over the second's 20; the
  // second raises as soon as the first's bid has come. The second's dump says it is in the room:
  // its relay client subscribed before the auction showed. A screenshot waits until the raise
  // before it shows as the player's bid: requests go out between frames, and a screenshot holds
  // the frames up for as long as it takes the machine to draw it.
  const std::string first = dir.file("first.txt"), second = dir.file("second.txt");
  const std::string secondInRoom = dir.file("second-in-room.json");
  std::ofstream(first) << toTheRow(kEnglish, 0)
                       << "wait-text 120000 " << kEnglish.bids << "\n"  // the second starts only now
                       << "wait-file 60000 " << secondInRoom << "\n"
                          "tap-image raise-btn\n"
                          "wait-text 30000 " << kGuestName << "\n"
                          "tap-image raise-btn\n"
                          "wait-text 30000 30\n"
                       << shotsToTheEnd(kEnglish, "CONGRATULATIONS!", shots, "en");
  std::ofstream(second) << toTheRow(kRussian, 1000)
                        << "wait-text 60000 " << kRussian.bids << "\n"
                        << "dump " << secondInRoom << "\n"
                           "wait-text 30000 " << kHostName << "\n"
                           "tap-image raise-btn\n"
                           "wait-text 30000 " << kGuestName << "\n"
                        << shotsToTheEnd(kRussian, "ПОБЕДИТЕЛЬ", shots, "ru");

  const std::string address = "http://127.0.0.1:" + std::to_string(server.httpPort());
  const std::string relay = "127.0.0.1:" + std::to_string(server.relayPort());
  auto game = [&](const std::string& lang, const std::string& docs, const std::string& script) {
    return std::vector<std::string>{"--headless", "--real-clock", "--lang", lang, "--screen", "1366x768",
                                    "--docs", docs, "--server", address, "--relay", relay, "--script", script};
  };
  const std::string docsFirst = dir.file("first"), docsSecond = dir.file("second");

  // The first game hosts: the second starts once the first has asked to play in the lobby.
  testing_support::RelayPeer lobby(server.relayPort());
  ASSERT_TRUE(lobby.connected());
  ASSERT_TRUE(lobby.subscribe(vandrel::auction::lobbyChannel(5, "bronze", 1)));
  testing_support::ChildProcess a(VANDREL_GAME_EXE, game("en", docsFirst, first));
  ASSERT_TRUE(a.spawned());
  if (!lobby.waitFrames(1, std::chrono::seconds(120))) {
    const int status = a.finish(SIGKILL);
    FAIL() << "the first game did not come to the lobby (status " << status << ")\n" << a.out() << a.err();
  }
  ASSERT_NE(lobby.frames()[0].find("i_want_to_play"), std::string::npos) << lobby.frames()[0];
  testing_support::ChildProcess b(VANDREL_GAME_EXE, game("ru", docsSecond, second));
  ASSERT_TRUE(b.spawned());
  const int statusA = a.finish(0, std::chrono::seconds(240));
  const int statusB = b.finish(0, std::chrono::seconds(240));
  ASSERT_TRUE(statusA == 0 && statusB == 0) << "first: status " << statusA << "\n" << a.out() << a.err()
                                            << "second: status " << statusB << "\n" << b.out() << b.err()
                                            << "server (the order of the gateway's actions):\n" << server.process().out();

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
