// The vandrel program run headless by a script, as a player goes: the world map, San
// Francisco's board, its first bronze row, then the auction: several raises, a pass, and the
// result popup. The screenshots land in build/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/db/sqlite.h"
#include "support/headless_program.h"
#include "support/http_fake.h"
#include "support/temp_dir.h"
#include "tests/auction/program_script.h"

namespace {

int64_t storedInt(engine::db::Database& db, const char* key) {
  auto s = db.prepare("SELECT int FROM settings WHERE var = ?1");
  s.bind(1, key);
  return s.step() == engine::db::Statement::Step::Row ? s.int64(0) : 0;
}

TEST(AuctionProgramRun, MapBoardRowRaisesPassAndTheResult) {
  testing_support::TempDir dir;
  testing_support::HttpFake server;
  const std::string shots = vandrel::auction_test::screenshotsFolder();
  const std::string script = dir.file("auction.txt");
  std::ofstream(script) << vandrel::auction_test::kToSanFranciscosBoard
                        << "tap-text CONTINUE\n"  // the guide's second step, on the board
                           "wait 100\n"
                           "tap 683 340\n"  // the first bronze row
                           "wait 1100\n"
                           "expect-text BIDS\n"
                           "tap-image raise-btn\n"
                           "wait 3500\n"
                           "tap-image raise-btn\n"
                           "wait 3500\n"
                           "screenshot " << shots << "/auction_bidding.png\n"
                           "tap-image raise-btn\n"
                           "wait 3500\n"
                           "tap-image pass-btn\n"
                           "wait 20000\n"
                           "expect-text BIDDING IS OVER\n"
                           "screenshot " << shots << "/auction_result.png\n";
  const std::string docs = dir.file("docs");
  const auto run = testing_support::runHeadlessGame("--lang en --screen 1366x768 --docs '" + docs +
                                                    "' --server " + server.url() + " --script '" +
                                                    script + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* png : {"/auction_bidding.png", "/auction_result.png"})
    EXPECT_GT(std::filesystem::file_size(shots + png), 1000u) << png;
  auto db = engine::db::Database::open(docs + "/data.db", engine::db::Database::Mode::ReadOnly).db;
  ASSERT_TRUE(db);
  EXPECT_EQ(storedInt(*db, "games"), 1);
  EXPECT_EQ(storedInt(*db, "played_games"), 1);
  EXPECT_EQ(storedInt(*db, "wins") + storedInt(*db, "lost_games"), 1);
  EXPECT_EQ(storedInt(*db, "energy"), 94);
}

}  // namespace
