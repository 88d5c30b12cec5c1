// The vandrel program run headless by a script: the intro, the world map, a city popup, the
// shop and the free-coins game. Its screenshots land in build/screenshots/ for a person to
// look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL_image.h>

#include "engine/db/sqlite.h"
#include "engine/fs/folders.h"
#include "support/headless_program.h"
#include "support/http_fake.h"
#include "support/temp_dir.h"

namespace {

// The colour of one pixel of a PNG; false when it cannot be read.
bool pixelAt(const std::string& png, int x, int y, uint32_t& rgb, int& width, int& height) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  width = s->w;
  height = s->h;
  const bool inside = x >= 0 && y >= 0 && x < s->w && y < s->h;
  if (inside) rgb = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
  SDL_FreeSurface(s);
  return inside;
}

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

// In a real window under a virtual display: the back key nobody takes sends the game to the
// background and a restore brings it back; the window resizes with the content letterboxed,
// and the next start opens at the size the player chose.
TEST(ProgramRun, WindowGoesToTheBackgroundOnBackAndKeepsItsLetterboxedSize) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  testing_support::TempDir dir;
  const std::string docs = dir.file("docs"), shot = dir.file("resized.png"), again = dir.file("again.png");
  const std::string script = dir.file("window.txt"), second = dir.file("second.txt"), log = dir.file("log.txt");
  // The window runs on the real clock: on a busy machine the start-up's frames are slow, so the
  // map may open later than the intro's 5010 ms; the script waits for its guide.
  std::ofstream(script) << "wait 5100\n"
                           "wait-text 30000 TUTORIAL\n"
                           "tap-text TUTORIAL\n"  // leave the guide
                           "wait 100\n"
                           "tap 1137 738\n"  // the credits: from now on the back key leads to the menu
                           "wait 600\n"      // the map takes the back key from 500 ms after it opened
                           "key back\n"
                           "wait 600\n"
                           "dump " << dir.file("menu.json") << "\n"
                           "window restore\n"  // back from the background in the menu: on to the map
                           "wait 100\n"
                           "dump " << dir.file("back.json") << "\n"
                           "key back\n"
                           "wait 600\n"
                           "window restore\n"
                           "window size 1600 700\n"
                           "wait 200\n"
                           "screenshot " << shot << "\n";
  std::ofstream(second) << "wait 100\nscreenshot " << again << "\n";
  // The X server's GL drivers keep allocations the leak checker cannot name; our own authority
  // file, since xvfb-run's clean-up of its own can fail under load.
  auto run = [&](const std::string& options, const std::string& file) {
    const std::string cmd = std::string("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                            "xvfb-run -a -f '" + dir.file("Xauthority") + "' -s '-screen 0 2560x1440x24' '" +
                            VANDREL_GAME_EXE + "' " + options + " --lang en --docs '" + docs +
                            "' --server http://127.0.0.1:9 --script '" + file + "' >>'" + log + "' 2>&1";
    return std::system(cmd.c_str());
  };
  int status = run("--screen 1366x768", script);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  std::string out, menu, back;
  ASSERT_TRUE(engine::readFile(log, out));
  EXPECT_EQ(occurrences(out, "The game went to the background"), 2u) << out;
  EXPECT_EQ(occurrences(out, "The game is back from the background"), 2u) << out;
  ASSERT_TRUE(engine::readFile(dir.file("menu.json"), menu));
  EXPECT_NE(menu.find("images/bg1"), std::string::npos) << "the back key led to the menu";
  ASSERT_TRUE(engine::readFile(dir.file("back.json"), back));
  EXPECT_NE(back.find("images/worldmap"), std::string::npos) << "the restore went on to the world map";

  // 1600 x 700 holds the 1366 x 768 content at 700 pixels high: bars of 177 pixels each side.
  uint32_t bar = 1, middle = 0;
  int w = 0, h = 0;
  ASSERT_TRUE(pixelAt(shot, 20, 350, bar, w, h));
  EXPECT_EQ(w, 1600);
  EXPECT_EQ(h, 700);
  EXPECT_EQ(bar, 0u) << "black beside the content";
  ASSERT_TRUE(pixelAt(shot, 800, 350, middle, w, h));
  EXPECT_NE(middle, 0u);
  std::string kept;
  ASSERT_TRUE(engine::readFile(docs + "/window.txt", kept));
  EXPECT_EQ(kept, "1600 700\n");

  status = run("", second);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(pixelAt(again, 0, 0, bar, w, h));
  EXPECT_EQ(w, 1600) << "the next start opens at the chosen size";
  EXPECT_EQ(h, 700);
}

}  // namespace
