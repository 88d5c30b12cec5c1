// The vandrel program headless against a fresh vandrel-server: an ad the operator adds is
// fetched and shown by the next start, its tap is reported, and the free-coins window pays the
// bonus of an application the operator marked installed. The screenshots land in
// build/screenshots/ for a person to look at.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/db/sqlite.h"
#include "engine/fs/folders.h"
#include "tests/server/server_fixture.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace {

class BannerProgramRun : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::string db = dir.file("server.db");
  std::string docs = dir.file("docs");
  std::string shots = VANDREL_BINARY_DIR "/screenshots";

  // Runs the game on the script, in the test's folder; its exit status. The links it opens are
  // echoed to out, its console goes to err.
  int play(int port, const std::string& script, const std::string& lang = "en", const std::string& docsArg = {}) {
    const std::string file = dir.file("script.txt");
    std::ofstream(file) << script;
    const std::string cmd = "cd '" + dir.path() + "' && " +
                            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VANDREL_URL_OPENER=echo '" +
                            VANDREL_GAME_EXE + "' --headless --lang " + lang + " --screen 1366x768 --docs '" +
                            (docsArg.empty() ? docs : docsArg) + "' --server http://127.0.0.1:" + std::to_string(port) + " --script '" +
                            file + "' >" + dir.file("out.txt") + " 2>" + dir.file("err.txt");
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int operatorCommand(std::vector<std::string> args) {
    args.insert(args.begin() + 1, {"--db", db});
    return testing_support::runProgram(VANDREL_SERVER_EXE, args).status;
  }
  int64_t number(const std::string& file, const std::string& sql) {
    auto d = engine::db::Database::open(file, engine::db::Database::Mode::ReadOnly).db;
    if (!d) return -1;
    auto s = d->prepare(sql);
    return s.step() == engine::db::Statement::Step::Row ? s.int64(0) : -1;
  }
  std::string output(const char* file = "out.txt") {
    std::string text;
    engine::readFile(dir.file(file), text);
    return text;
  }
  std::string console() { return output("err.txt"); }
};

TEST_F(BannerProgramRun, ANewAdIsShownAndReportedAndAnInstallPaysItsBonus) {
  std::filesystem::create_directories(shots);
  testing_support::ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();

  // The first start caches the pictures of the two listed ads and shows none.
  ASSERT_EQ(play(port, "settle\nwait 5100\nsettle\ntap-text CONTINUE\nwait 100\n"), 0);
  EXPECT_TRUE(std::filesystem::exists(docs + "/caches/ad-2-ios-en.png"));

  ASSERT_EQ(operatorCommand({"banner-ad", "--app", "3"}), 0);
  // The server draws a picture when it is first asked for. Drawn once here, so that on a busy
  // machine the game's download does not take longer than its intro: the map would open
  // before the picture is there and, as it should, show nothing until its next entry.
  ASSERT_EQ(server_tests::get(port, "/static/ads/ad-3-ios-en.png").status, 200);
  ASSERT_EQ(play(port, "settle\nwait 5100\nsettle\n"
                       "screenshot " + shots + "/banners_interstitial.png\n"
                       "tap-image ad-3-ios-en.png\nwait 100\nsettle\n"),
            0) << "the new ad was not on the map";
  EXPECT_EQ(number(db, "SELECT count(*) FROM banner_reports WHERE action = 'save_show_ad' AND to_app = '3'"), 1);
  EXPECT_EQ(number(db, "SELECT count(*) FROM banner_reports WHERE action = 'redirect_save_ads' AND to_app = '3'"), 1);
  EXPECT_NE(output().find("https://apps.apple.com/app/seatrader/id1000000003"), std::string::npos);

  ASSERT_EQ(operatorCommand({"banner-install", "--app", "2"}), 0);
  ASSERT_EQ(play(port, "settle\nwait 5100\nsettle\nfree-coins-window\nsettle\nwait 100\nsettle\n"
                       "expect-text Портовые краны\nexpect-text +150\n"
                       "screenshot " + shots + "/banners_free_coins.png\n"),
            0);
  EXPECT_EQ(number(docs + "/data.db", "SELECT int FROM settings WHERE var = 'balance'"), 1150);
  EXPECT_EQ(number(db, "SELECT bonus_given FROM banner_installs WHERE app = 2"), 1);
  for (const char* png : {"/banners_interstitial.png", "/banners_free_coins.png"})
    EXPECT_GT(std::filesystem::file_size(shots + png), 1000u) << png;
}

// Pictures downloaded into a documents folder given as a relative path are read from there, not
// from the resources folder: the free-coins rows show their icons, and no file is dropped as
// "not a picture".
TEST_F(BannerProgramRun, ARelativeDocumentsFolderShowsWhatWasDownloadedIntoIt) {
  testing_support::ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  const std::string tree = dir.file("tree.json");
  ASSERT_EQ(play(server.httpPort(),
                 "settle\nwait 5100\nsettle\nfree-coins-window\nsettle\nwait 100\nsettle\ndump " + tree + "\n",
                 "en", "docs"),
            0);
  std::string shown;
  ASSERT_TRUE(engine::readFile(tree, shown));
  EXPECT_NE(shown.find("\"" + docs + "/caches/"), std::string::npos) << "no downloaded icon is shown";
  EXPECT_EQ(console().find("missing image"), std::string::npos) << console();
}

}  // namespace
