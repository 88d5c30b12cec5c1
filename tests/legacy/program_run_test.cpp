// The vandrel program run headless by a script against a fresh stand-in server: the three
// older scenes entered by name, the leaderboard's tabs and second page, a car chosen and
// recorded by the server, the keyboard bar moved and stored, and each way out to the menu.
// The screenshots land in build/screenshots/ for a person to look at.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/db/sqlite.h"
#include "engine/fs/folders.h"
#include "engine/json/json.h"
#include "support/server_process.h"
#include "support/temp_dir.h"
#include "tests/server/server_fixture.h"

namespace {

// The first node of that name in a dumped tree, depth first.
const engine::Json* find(const engine::Json& node, const std::string& name) {
  // The node itself is tested before its children, so a parent wins over a child of the same name.
  // A node without a name reads as an empty one and is passed over.
  if (node.value("name", "") == name) return &node;
  if (auto it = node.find("children"); it != node.end())
    for (const auto& child : *it)
      if (const engine::Json* hit = find(child, name)) return hit;
  return nullptr;
}

// An unreadable file, a dump that does not parse, a missing node and a node without children all
// count as 0. The tests below expect 20 or 40, so any of these fails them.
size_t childrenOf(const std::string& dumpFile, const std::string& name) {
  std::string text;
  if (!engine::readFile(dumpFile, text)) return 0;
  const auto tree = engine::parseJson(text);
  const engine::Json* node = tree ? find(*tree, name) : nullptr;
  return node && node->contains("children") ? (*node)["children"].size() : 0;
}

// Gives -1 when the database does not open or holds no such setting, which neither 7 nor 568 can
// be mistaken for. The file is opened read-only, so looking at a setting cannot change it.
long long storedInt(const std::string& docs, const std::string& key) {
  auto db = engine::db::Database::open(docs + "/data.db", engine::db::Database::Mode::ReadOnly).db;
  if (!db) return -1;
  auto st = db->prepare("SELECT int FROM settings WHERE var = ?");
  st.bind(1, key);
  return st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
}

TEST(LegacyProgramRun, ThreeOlderScenesAgainstAFreshServer) {
  testing_support::ServerProcess server(VANDREL_SERVER_EXE);
  // Everything below needs the server's port, so a server that did not come up ends the test here
  // with its error output.
  ASSERT_TRUE(server.ready()) << server.process().err();
  testing_support::TempDir dir;
  const std::string shots = VANDREL_BINARY_DIR "/screenshots";
  // This folder lies outside the temporary one, so the pictures outlive the test. Finding it
  // already there from an earlier run is no error.
  std::filesystem::create_directories(shots);
  const std::string first = dir.file("first.json"), paged = dir.file("paged.json");
  const std::string fromStats = dir.file("from_stats.json"), fromShop = dir.file("from_shop.json"),
                    fromSettings = dir.file("from_settings.json");
  const std::string script = dir.file("legacy.txt");
  // The stream is a temporary: it is closed and flushed at the end of this statement, so the whole
  // script is on disk before the program starts. Each dump comes after a wait, so that the scene
  // has had time to change. The steps run in order: the page dumped as first must be taken before
  // LOAD MORE is tapped.
  std::ofstream(script) << "wait 5100\n"
                           "tap-text SKIP\n"  // the guide's first step
                           "wait 100\n"
                           "scene stats\n"
                           "wait 100\n"
                           "settle\n"
                           "expect-text PLAYERS RATING\n"
                           "expect-text Marta\n"
                           "screenshot " << shots << "/legacy_stats.png\n"
                           "tap-text WEEKLY\n"
                           "wait 100\n"
                           "dump " << first << "\n"
                           "tap-text LOAD MORE\n"
                           "settle\n"
                           "wait 100\n"
                           "dump " << paged << "\n"
                           "drag 683 600 683 100 300\n"
                           "wait 500\n"
                           "screenshot " << shots << "/legacy_stats_weekly.png\n"
                           "tap-image images/menu\n"
                           "wait 100\n"
                           "dump " << fromStats << "\n"
                           "scene shop\n"
                           "wait 100\n"
                           "expect-text PREMIUM CARS\n"
                           "tap-image pr-7.png\n"
                           "settle\n"
                           "wait 100\n"
                           "expect-text CHOSEN\n"
                           "screenshot " << shots << "/legacy_shop.png\n"
                           "tap-image images/menu\n"
                           "wait 100\n"
                           "dump " << fromShop << "\n"
                           "scene settings\n"
                           "wait 100\n"
                           "drag 1296 390 1296 390 1000\n"  // the down arrow held to its limit
                           "wait 100\n"
                           "screenshot " << shots << "/legacy_settings.png\n"
                           "tap-text SAVE\n"
                           "wait 100\n"
                           "dump " << fromSettings << "\n";
  // The program keeps its settings under this folder, and storedInt reads data.db from it once the
  // program has ended.
  const std::string docs = dir.file("docs");
  // SDL's dummy drivers let the program run with no display or sound device. Both output streams
  // go to out.txt, which serves as the failure message and is searched for the request below.
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                          VANDREL_GAME_EXE + "' --headless --lang en --screen 1366x768 --docs '" +
                          docs + "' --server http://127.0.0.1:" + std::to_string(server.httpPort()) +
                          " --script '" + script + "' > '" + dir.file("out.txt") + "' 2>&1";
  // The call blocks until the program ends, so the dumps, the pictures and the database are all
  // finished when they are read.
  const int status = std::system(cmd.c_str());
  std::string out;
  engine::readFile(dir.file("out.txt"), out);
  // An exit code means something only after a normal exit, so a program ended by a signal has to
  // be ruled out first.
  ASSERT_TRUE(WIFEXITED(status)) << out;
  ASSERT_EQ(WEXITSTATUS(status), 0) << out;

  // The first dump precedes LOAD MORE and the paged one follows it: 20 weekly rows become 20 + 20
  // = 40, while the global list, whose button was not touched, stays at 20.
  EXPECT_EQ(childrenOf(first, "list-weekly"), 20u);
  EXPECT_EQ(childrenOf(paged, "list-weekly"), 40u) << "the second page joins the first";
  EXPECT_EQ(childrenOf(paged, "list-global"), 20u);
  EXPECT_NE(out.find("action=getCustomLeaderBoardJSONLimit&type=weekly&page=2"), std::string::npos);

  // The script tapped pr-7.png, hence 7. The height is where the bar stands after the arrow was
  // held, and it is read from the database, so it shows that SAVE stored it.
  EXPECT_EQ(storedInt(docs, "selected_car"), 7);
  EXPECT_EQ(storedInt(docs, "keybord_height"), 568);
  // One dump was taken after each way out. The loader must be gone as well, which shows that the
  // change of scene was complete and not still under way.
  for (const std::string& dump : {fromStats, fromShop, fromSettings}) {
    std::string text;
    ASSERT_TRUE(engine::readFile(dump, text)) << dump;
    const auto tree = engine::parseJson(text);
    ASSERT_TRUE(tree) << dump;
    EXPECT_TRUE(find(*tree, "menu")) << dump << ": the menu scene is shown";
    for (const char* gone : {"stats", "shop", "settings", "loader"})
      EXPECT_FALSE(find(*tree, gone)) << dump << ": " << gone;
  }
  // The server is asked directly, not through the program, so a choice kept only in the program's
  // own settings would fail here.
  const server_tests::Reply board = server_tests::post(
      server.httpPort(), "/vorsk/gateway.php", "action=getFullLeaderBoardJSON&userid=0");
  const auto summary = engine::parseJson(board.body);
  ASSERT_TRUE(summary) << board.body;
  EXPECT_EQ((*summary)["user"]["global"]["car"], 7) << "the server recorded the choice";
  // A missing picture makes file_size throw, which fails the test too. The size only rules out an
  // empty or cut-off file; what the picture shows is left to a person.
  for (const char* png : {"/legacy_stats.png", "/legacy_stats_weekly.png", "/legacy_shop.png",
                          "/legacy_settings.png"})
    EXPECT_GT(std::filesystem::file_size(shots + png), 1000u) << png;
}

}  // namespace
