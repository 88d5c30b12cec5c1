// The vandrel program run headless by a script, as a player goes: the world map, San
// Francisco's popup, its board with the guide's second step, a row paid for and the board
// scrolled. The screenshots land in build/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/db/sqlite.h"
#include "engine/fs/folders.h"
#include "engine/services/platform.h"
#include "support/headless_program.h"
#include "support/http_fake.h"
#include "support/temp_dir.h"
#include "tests/auction/program_script.h"

namespace {

TEST(BoardProgramRun, MapVisitBoardPayAndScroll) {
  testing_support::TempDir dir;
  testing_support::HttpFake server;
  const std::string shots = vandrel::auction_test::screenshotsFolder();
  const std::string script = dir.file("board.txt");
  std::ofstream(script) << vandrel::auction_test::kToSanFranciscosBoard
                        << "expect-text STEP 2 OF 9\n"
                           "screenshot " << shots << "/board_city1_tutorial.png\n"
                           "tap-text CONTINUE\n"
                           "wait 100\n"
                           "expect-text San Francisco\n"
                           "expect-text BRONZE AUCTION\n"
                           "expect-text SILVER AUCTION\n"
                           "expect-text AVERAGE PRICE: 1000\n"
                           "expect-text AVERAGE PRICE: 1500\n"
                           "expect-text COST: 6\n"
                           "screenshot " << shots << "/board_city1.png\n"
                           "drag 683 600 683 150 400\n"
                           "wait 1500\n"
                           "expect-text GOLDEN AUCTION\n"
                           "expect-text AVERAGE PRICE: 2500\n"
                           "screenshot " << shots << "/board_city1_scrolled.png\n"
                           "drag 683 150 683 700 300\n"
                           "wait 1500\n"
                           "tap 683 340\n"  // the first bronze row
                           "wait 1100\n"
                           "expect-text 94\n"
                           "expect-text BIDS\n"
                           "dump " << dir.file("board.json") << "\n";
  const std::string docs = dir.file("docs");
  const auto run = testing_support::runHeadlessGame("--lang en --screen 1366x768 --docs '" + docs +
                                                    "' --server " + server.url() + " --script '" +
                                                    script + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  // The row's lot opens in the auction (the analytics stand-in writes to its log).
  std::string services;
  ASSERT_TRUE(engine::readFile(docs + "/" + engine::kStandInLogFile, services));
  EXPECT_NE(services.find("enteringGame city=san-francisco online=0"), std::string::npos) << services;

  for (const char* png : {"/board_city1_tutorial.png", "/board_city1.png", "/board_city1_scrolled.png"})
    EXPECT_GT(std::filesystem::file_size(shots + png), 1000u) << png;
  auto db = engine::db::Database::open(docs + "/data.db", engine::db::Database::Mode::ReadOnly).db;
  ASSERT_TRUE(db);
  auto energy = db->prepare("SELECT int FROM settings WHERE var = 'energy'");
  ASSERT_EQ(energy.step(), engine::db::Statement::Step::Row);
  EXPECT_EQ(energy.int64(0), 94);
}

}  // namespace
