// The vandrel program run headless by a script: the intro, the world map, a city popup, the
// shop and the free-coins game. Its screenshots land in build/screenshots/ for a person to
// look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/db/sqlite.h"
#include "engine/fs/folders.h"
#include "support/headless_program.h"
#include "support/http_fake.h"
#include "support/temp_dir.h"

namespace {

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ProgramRun, MapCityShopAndFreeCoins) {
  testing_support::TempDir dir;
  testing_support::HttpFake server;
  const std::string shots = VANDREL_BINARY_DIR "/screenshots";
  std::filesystem::create_directories(shots);
  const std::string script = dir.file("map.txt");
  std::ofstream(script) << "wait 5100\n"
                           "expect-text 100\n"
                           "expect-text 1000\n"
                           "tap-text CONTINUE\n"  // the guide's first step
                           "wait 100\n"
                           "dump " << dir.file("map.json") << "\n"
                           "screenshot " << shots << "/worldmap.png\n"
                           "tap 225 291\n"  // San Francisco's anchor
                           "wait 100\n"
                           "expect-text VISIT\n"
                           "expect-text PORT\n"
                           "screenshot " << shots << "/worldmap_city.png\n"
                           "tap-image close-btn\n"
                           "wait 100\n"
                           "tap-image bar-coins\n"
                           "wait 100\n"
                           "expect-text SHOP\n"
                           "tap-image bankomet-btn-green\n"
                           "wait 100\n"
                           "drag 853 618 853 300 200\n"
                           "wait 100\n"
                           "drag 853 618 853 300 200\n"
                           "wait 100\n"
                           "drag 853 618 853 300 200\n"
                           "wait 1100\n"
                           "expect-text 9\n"
                           "expect-text 1009\n"
                           "screenshot " << shots << "/worldmap_free_coins.png\n";
  const std::string docs = dir.file("docs");
  const auto run = testing_support::runHeadlessGame("--lang en --screen 1366x768 --docs '" + docs +
                                                    "' --server " + server.url() + " --script '" +
                                                    script + "'");
  ASSERT_EQ(run.status, 0) << "an expect-text failed:\n" << run.output;

  std::string tree;
  ASSERT_TRUE(engine::readFile(dir.file("map.json"), tree));
  EXPECT_EQ(occurrences(tree, "images/anchor-green"), 15u);
  EXPECT_EQ(occurrences(tree, "images/vortex/galaxy-en"), 1u);
  for (const char* png : {"/worldmap.png", "/worldmap_city.png", "/worldmap_free_coins.png"})
    EXPECT_GT(std::filesystem::file_size(shots + png), 1000u) << png;

  auto db = engine::db::Database::open(docs + "/data.db", engine::db::Database::Mode::ReadOnly).db;
  ASSERT_TRUE(db);
  auto balance = db->prepare("SELECT int FROM settings WHERE var = 'balance'");
  ASSERT_EQ(balance.step(), engine::db::Statement::Step::Row);
  EXPECT_EQ(balance.int64(0), 1009);
}

}  // namespace
