// The vandrel program itself, run headless from an empty documents folder against the
// in-process HTTP fake as its server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "engine/services/platform.h"
#include "support/headless_program.h"
#include "support/http_fake.h"
#include "support/temp_dir.h"

namespace {

// A file that can't be opened reads as empty text, so a missing dump fails the search made in it.
std::string readAll(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Gives the program's exit status. The arguments are one command line, which is why callers put
// paths in quotes.
int runGame(const std::string& args) { return testing_support::runHeadlessGame(args).status; }

}  // namespace

TEST(HeadlessRun, FromEmptyDocumentsToTheWorldMap) {
  testing_support::TempDir dir;
  testing_support::HttpFake server;
  std::string docs = dir.file("docs");
  std::string script = dir.file("run.txt");
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before the program reads it. The wait of 5100 ms outlasts the intro, which opens the world map
  // at 5010 ms.
  std::ofstream(script) << "settle\nwait 5100\ndump " << dir.file("tree.json") << "\n";
  ASSERT_EQ(runGame("--lang en --docs '" + docs + "' --server " + server.url() + " --script '" + script + "'"), 0);

  // The delivery request, and the banner module's three requests to its own gateway.
  std::vector<testing_support::HttpFake::Received> posts, banners;
  // Whatever is not a banner request lands in posts, so an unexpected request to another path
  // breaks the count of one.
  for (auto& p : server.received())
    (p.path == "/banner/get_banners.php" ? banners : posts).push_back(p);
  EXPECT_EQ(banners.size(), 3u);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, "/brimvault/delivery.php");
  EXPECT_EQ(posts[0].header("User-Agent"), "Brenvolt Network Agent/1.00");
  EXPECT_EQ(posts[0].body, "&vk=0&gc=0&gp=0&username=Anonimous");

  // Opened read-only after the program has ended, so the checks see its final state and can't
  // alter it.
  auto db = engine::db::Database::open(docs + "/data.db", engine::db::Database::Mode::ReadOnly).db;
  ASSERT_TRUE(db);
  // A missing row gives -1, which keeps an absent setting apart from one that holds 0.
  auto count = [&](const std::string& sql) {
    auto s = db->prepare(sql);
    return s.step() == engine::db::Statement::Step::Row ? s.int64(0) : -1;
  };
  EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                  "('settings', 'warehouse', 'trophies', 'crusades', 'invitations')"),
            5);
  EXPECT_EQ(count("SELECT count(*) FROM warehouse"), 2);
  EXPECT_EQ(count("SELECT int FROM settings WHERE var = 'balance'"), 1000);
  EXPECT_EQ(count("SELECT int FROM settings WHERE var = 'tutorial_step'"), 1);
  // The world map's view is in the tree, and the intro's objects have faded out.
  std::string tree = readAll(dir.file("tree.json"));
  EXPECT_NE(tree.find("\"name\": \"worldmap\""), std::string::npos) << tree.substr(0, 400);
}

// The first run only creates the player; the reply with the credit is installed between the runs,
// so it reaches an existing player in the second.
TEST(HeadlessRun, SettleWaitsForTheDeliveryReplyAndItIsCredited) {
  testing_support::TempDir dir;
  testing_support::HttpFake server;
  std::string docs = dir.file("docs");
  std::string script = dir.file("run.txt");
  std::ofstream(script) << "settle\n";
  ASSERT_EQ(runGame("--docs '" + docs + "' --server " + server.url() + " --script '" + script + "'"), 0);
  // A credit of 10 energy and 500 coins, proven with the player's alias.
  server.on("POST", "/brimvault/delivery.php", [](const httplib::Request&, httplib::Response& res) {
    vandrel::BuildSettings build;
    // The digest covers energy and coins written one after the other, "10" and "500" giving
    // "10500"; the reputation in the reply is not part of it. Platform and alias must match the
    // running game's.
    std::string hash = vandrel::enhashUser(build, "Linux", "Anonimous", "10500");
    res.set_content(R"({"energy": 10, "coins": 500, "reputation": 2, "hash": ")" + hash + "\"}", "text/plain");
  });
  ASSERT_EQ(runGame("--docs '" + docs + "' --server " + server.url() + " --script '" + script + "'"), 0);
  auto db = engine::db::Database::open(docs + "/data.db", engine::db::Database::Mode::ReadOnly).db;
  ASSERT_TRUE(db);
  auto s = db->prepare("SELECT int FROM settings WHERE var = 'energy'");
  ASSERT_EQ(s.step(), engine::db::Statement::Step::Row);
  // The 10 credited comes on top of the 100 the player had. The script only settles, so the
  // program must not quit before the reply is applied.
  EXPECT_EQ(s.int64(0), 110);
}

TEST(HeadlessRun, DictionaryThatCannotBeOpenedEndsTheProgramWritingNothing) {
  testing_support::TempDir dir;
  std::string docs = dir.file("docs");
  // The resources folder does not exist, so the dictionary can't be opened and the exit status
  // must not be 0.
  EXPECT_NE(runGame("--docs '" + docs + "' --resources '" + dir.file("nowhere") + "' --server http://127.0.0.1:9"),
            0);
  // No state; only the stand-ins' log of what the start-up asked of them before it stopped.
  for (auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (entry.path().filename() == engine::kStandInLogFile) continue;
    // Directories may have been made on the way; only regular files count as written state.
    EXPECT_FALSE(entry.is_regular_file()) << entry.path();
  }
}
