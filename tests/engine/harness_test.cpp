#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "engine/db/sqlite.h"
#include "engine/harness/desktop_window.h"
#include "engine/harness/options.h"
#include "engine/harness/script_runner.h"
#include "engine/harness/tree_query.h"
#include "engine_fixture.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

TEST(Options, CommandLine) {
  std::string err;
  auto o = parseOptions({"--headless", "--screen", "1024x600", "--lang", "ru", "--platform",
                         "Android", "--docs", "/tmp/d", "--resources", "/r", "--server",
                         "http://127.0.0.1:1", "--script", "s.txt"},
                        err);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->screenWidth, 1024);
  EXPECT_EQ(o->screenHeight, 600);
  EXPECT_EQ(o->lang, "ru");
  EXPECT_EQ(o->platform, "Android");
  EXPECT_EQ(o->server, "http://127.0.0.1:1");
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_TRUE(o->screenGiven);
  EXPECT_FALSE(o->verbose);
  auto plain = parseOptions({"--verbose"}, err);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->verbose);
  EXPECT_FALSE(plain->screenGiven) << "the window may open at the size the player chose";
  for (auto bad : std::vector<std::vector<std::string>>{
           {"--screen", "wide"}, {"--screen", "10x10"}, {"--lang"}, {"--fly"}}) {
    EXPECT_FALSE(parseOptions(bad, err)) << bad[0];
    EXPECT_FALSE(err.empty());
  }
}

// A dense display draws more pixels than the pointer's window units count.
TEST(PixelDensity, TurnsWindowUnitsIntoTheDrawingsPixels) {
  struct Case {
    WindowSize units, pixels;
    double x, y;
  } cases[] = {
      {{1366, 768}, {1366, 768}, 1, 1},
      {{1280, 800}, {2560, 1600}, 2, 2},
      {{1000, 700}, {1500, 1050}, 1.5, 1.5},
      {{0, 0}, {1366, 768}, 1, 1},  // a window that has no size yet
      {{1366, 768}, {0, 0}, 1, 1},
  };
  for (const Case& c : cases) {
    const PixelDensity d = PixelDensity::of(c.units, c.pixels);
    EXPECT_DOUBLE_EQ(d.x, c.x) << c.units.width << " " << c.pixels.width;
    EXPECT_DOUBLE_EQ(d.y, c.y) << c.units.height << " " << c.pixels.height;
  }
}

TEST(WindowSize, FitsTheUsableAreaWithItsShapeAndIsKeptInTheDataFolder) {
  struct Case {
    WindowSize asked, area, fitted;
  } cases[] = {
      {{1366, 768}, {1366, 728}, {1294, 728}},   // a 1366 x 768 display with a title bar
      {{1366, 768}, {2560, 1400}, {1366, 768}},  // never grown
      {{2560, 1080}, {1280, 1000}, {1280, 540}},
      {{1024, 768}, {0, 0}, {1024, 768}},        // no display to ask
  };
  for (const Case& c : cases) EXPECT_EQ(fitWithin(c.asked, c.area), c.fitted) << c.asked.width;

  testing_support::TempDir dir;
  const std::string file = dir.file("window-size.txt");
  ASSERT_TRUE(writeWindowSize(file, {1600, 700}));
  EXPECT_EQ(readWindowSize(file), (WindowSize{1600, 700}));
  for (const char* damaged : {"", "1600", "wide tall", "1600 700 9", "8 8", "99999 700"}) {
    std::ofstream(file, std::ios::trunc) << damaged;
    EXPECT_FALSE(readWindowSize(file)) << damaged;
  }
  EXPECT_FALSE(readWindowSize(file + ".missing"));
}

TEST(Program, HeadlessBackKeyNobodyTakesSendsTheGameToTheBackground) {
  namespace fs = std::filesystem;
  testing_support::TempDir temp;
  const fs::path dir = temp.path();
  const std::string script = (dir / "b.txt").string(), out = (dir / "out.txt").string();
  // The intro takes no keys. A second press finds the game in the background already; once a
  // resume has brought it back, the next press sends it there again.
  std::ofstream(script) << "wait 100\nkey back\nkey back\nresume\nkey back\n";
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + VANDREL_GAME_EXE +
                          "' --headless --docs '" + (dir / "docs").string() +
                          "' --server http://127.0.0.1:9 --script '" + script + "' >'" + out + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string console = readAll(out);
  size_t trips = 0;
  for (size_t at = console.find("The game went to the background"); at != std::string::npos;
       at = console.find("The game went to the background", at + 1))
    ++trips;
  EXPECT_EQ(trips, 2u) << console;
  EXPECT_EQ(console.find("Analytics:"), std::string::npos) << "the stand-ins write to their log: " << console;
  EXPECT_NE(readAll((dir / "docs" / "services.log").string()).find("Analytics: appStart"), std::string::npos);
}

namespace {

// The game run with a script that waits for ever once it has started, told to stop by the
// signal once it has: its exit status and console, and the new player's balance as stored.
struct StoppedRun {
  int status = -1;
  std::string console;
  std::optional<int64_t> balance;
};
StoppedRun stopRunningScript(const std::vector<std::string>& options, int signal) {
  StoppedRun out;
  testing_support::TempDir temp;
  const std::string started = temp.file("started.json"), script = temp.file("s.txt");
  std::ofstream(script) << "wait 100\ndump " << started << "\nwait-file 600000 " << temp.file("never") << "\n";
  std::vector<std::string> args = options;
  args.insert(args.end(), {"--docs", temp.file("docs"), "--server", "http://127.0.0.1:9", "--script", script});
  testing_support::ChildProcess game(VANDREL_GAME_EXE, args);
  if (!game.spawned()) return out;
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(started) && std::chrono::steady_clock::now() < bound)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!std::filesystem::exists(started)) {
    out.console = "the script did not start: " + game.err();
    return out;
  }
  out.status = game.finish(signal, std::chrono::seconds(20));
  out.console = game.err();
  auto db = engine::db::Database::open(temp.file("docs/data.db"), engine::db::Database::Mode::ReadOnly).db;
  if (!db) return out;
  auto balance = db->prepare("SELECT int FROM settings WHERE var = 'balance'");
  if (balance.step() == engine::db::Statement::Step::Row) out.balance = balance.int64(0);
  return out;
}

}  // namespace

// A headless run told to stop by SIGTERM or SIGINT (as `timeout` and Ctrl+C do) ends as the end
// of its script would: the game closes its databases, and the status names the signal.
TEST(Program, HeadlessRunEndsOnTerminateAndInterruptWithItsFilesClosed) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const StoppedRun run = stopRunningScript({"--headless"}, signal);
    EXPECT_EQ(run.status, 128 + signal) << run.console;
    EXPECT_NE(run.console.find("ended on signal " + std::to_string(signal)), std::string::npos) << run.console;
    EXPECT_EQ(run.balance, 1000) << "the new player's start is kept";
  }
}

// A window run with a script ends on SIGTERM or SIGINT as a headless run does: the script stops
// where it is, the game closes its files, and the status names the signal.
// (SDL's dummy video driver gives a window drawn offscreen.)
TEST(Program, WindowRunWithAScriptEndsOnTerminateAndInterruptWithItsFilesClosed) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const StoppedRun run = stopRunningScript({"--screen", "1024x600"}, signal);
    EXPECT_EQ(run.status, 128 + signal) << run.console;
    EXPECT_NE(run.console.find("script line 3: stopped, the program is ending"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("window: ended on signal " + std::to_string(signal)), std::string::npos) << run.console;
    EXPECT_EQ(run.balance, 1000) << "the new player's start is kept";
  }
}

TEST(Options, RealClockAndRelay) {
  std::string err;
  auto o = parseOptions({"--headless", "--real-clock", "--relay", "127.0.0.1:40001"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->realClock);
  EXPECT_EQ(o->relayHost, "127.0.0.1");
  EXPECT_EQ(o->relayPort, 40001);
  auto plain = parseOptions({"--headless"}, err);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->realClock);
  EXPECT_EQ(plain->relayPort, 0);  // the game server's host and the build's port

  struct Case {
    std::string text;
    bool ok;
    std::string host;
    int port;
  };
  for (const Case& c : std::vector<Case>{{"relay.example:1337", true, "relay.example", 1337},
                                         {"[::1]:9", true, "::1", 9},
                                         {"host:65535", true, "host", 65535},
                                         {"host:65536", false, "", 0},
                                         {"host:0", false, "", 0},
                                         {"host:", false, "", 0},
                                         {":1337", false, "", 0},
                                         {"host", false, "", 0},
                                         {"::1:9", false, "", 0},
                                         {"host:13a7", false, "", 0}}) {
    std::string host;
    int port = 0;
    EXPECT_EQ(parseHostPort(c.text, host, port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(host, c.host) << c.text;
      EXPECT_EQ(port, c.port) << c.text;
    }
    EXPECT_EQ(bool(parseOptions({"--relay", c.text}, err)), c.ok) << c.text;
  }
}

using Harness = EngineFixture;

TEST_F(Harness, ScriptTapsByTextAndImageThroughTheRealPath) {
  int taps = 0;
  Rect* under = d.newRect(nullptr, 400, 300, 200, 60);
  under->addTouchListener([&](const TouchEvent& e) {
    taps += e.phase == TouchPhase::Ended;
    return true;
  });
  d.newText(nullptr, {.text = "Продать", .x = 400, .y = 300});
  d.newImage(nullptr, "images/close-btn@2x.png", 700, 100)->addTouchListener([&](const TouchEvent&) {
    return ++taps, true;
  });
  ScriptRunner run(eng);
  EXPECT_EQ(run.runText("tap-text Продать\ntap-image close-btn\n# a comment\n\nwait 100\n"), 0);
  EXPECT_EQ(taps, 3);  // the text takes no touches itself: the rect under it does
  EXPECT_EQ(eng.clock().millisSinceStart(), 100);
}

// tap-text and tap-image take the topmost match a player could tap: not one scrolled out of a
// list's sight, off the screen, or under a modal layer. A control's invisible hit area lying
// over its own text is a part of that control and takes the tap.
TEST_F(Harness, TapTextAndTapImageTakeAMatchThatShowsAndIsNotCovered) {
  std::vector<std::string> log;
  // A list showing y 100 to 300: its first row in sight, the second scrolled below it.
  Container* list = d.newContainer(nullptr, 400, 200);
  list->x = 400;
  list->y = 200;
  for (double y : {-50.0, 250.0}) {
    Group* row = d.newGroup(list);
    recordingRect(row, 0, y, 200, 60, log, y < 0 ? "inSight" : "outOfSight");
    d.newText(row, {.text = "GET HELP", .x = 0, .y = y});
  }
  // The same picture on the screen and, drawn later, off it.
  for (double x : {1000.0, 2000.0}) {
    Image* close = d.newImage(nullptr, "images/close-btn@2x.png", x, 600);
    close->addTouchListener([&log, x](const TouchEvent& e) {
      log.push_back(std::string(x < 1366 ? "onScreen:" : "offScreen:") + phaseName(e.phase));
      return true;
    });
  }
  Group* cityRow = d.newGroup(nullptr);
  d.newText(cityRow, {.text = "SAN FRANCISCO", .x = 1000, .y = 100});
  Rect* area = recordingRect(cityRow, 1000, 100, 300, 60, log, "rowArea");
  area->isVisible = false;
  area->isHitTestable = true;

  ScriptRunner run(eng);
  EXPECT_EQ(run.runText("tap-text GET HELP\ntap-image close-btn\ntap-text SAN FRANCISCO\n"), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"inSight:began", "inSight:ended", "onScreen:began", "onScreen:ended",
                                           "rowArea:began", "rowArea:ended"}));

  // Under a modal layer nothing is tapped, and the script says so.
  recordingRect(nullptr, 683, 384, 1366, 768, log, "layer")->alpha = 0.8;
  log.clear();
  EXPECT_EQ(run.runLine("tap-text GET HELP"), 1);
  EXPECT_NE(console.back().find("nothing on the screen to tap: GET HELP"), std::string::npos) << console.back();
  EXPECT_EQ(run.runLine("tap-image close-btn"), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(Harness, ExpectTextAndBadLines) {
  d.newText(nullptr, {.text = "ГОТОВО", .x = 100, .y = 100});
  Text* hidden = d.newText(nullptr, {.text = "HIDDEN", .x = 100, .y = 200});
  hidden->isVisible = false;
  ScriptRunner run(eng);
  EXPECT_EQ(run.runLine("expect-text ГОТОВО"), 0);
  EXPECT_EQ(run.runLine("expect-text HIDDEN"), 1);
  EXPECT_EQ(run.runLine("tap-text nothing"), 1);
  EXPECT_EQ(run.runLine("jump 3"), 2);
  EXPECT_EQ(run.runLine("tap 10"), 2);
  EXPECT_EQ(run.runLine("wait soon"), 2);
  EXPECT_EQ(console.size(), 5u);
}

TEST_F(Harness, SceneCommandEntersAScene) {
  struct Named : Scene {
    int* created;
    explicit Named(int* c) : created(c) {}
    void create(const SceneParams& params) override { *created += params.empty() ? 1 : 100; }
  };
  int created = 0;
  eng.scenes().define("stats", [&] { return std::make_unique<Named>(&created); });
  ScriptRunner run(eng);
  EXPECT_EQ(run.runText("scene stats\nwait 20\n"), 0);
  EXPECT_EQ(eng.scenes().currentName(), "stats");
  EXPECT_EQ(created, 1) << "entered once, without parameters";
  EXPECT_EQ(run.runLine("scene"), 2);
  EXPECT_EQ(run.runText("scene nowhere\nwait 20\n"), 0);
  EXPECT_EQ(eng.scenes().currentName(), "stats") << "an unknown name leaves the scene as it was";
  EXPECT_EQ(console.back(), "unknown scene: nowhere");
}

TEST_F(Harness, WaitTextRunsFramesUntilTheTextComesOrTheBoundPasses) {
  Text* late = d.newText(nullptr, {.text = "IN THE ROOM", .x = 100, .y = 100});
  late->isVisible = false;
  eng.timers().performWithDelay(Owner(), 300, [&](const TimerEvent&) { late->isVisible = true; });
  ScriptRunner run(eng);
  EXPECT_EQ(run.runLine("wait-text 1000 IN THE ROOM"), 0);
  EXPECT_GE(eng.clock().millisSinceStart(), 300);
  EXPECT_LT(eng.clock().millisSinceStart(), 340);
  EXPECT_EQ(run.runLine("wait-text 200 NEVER"), 1);
  EXPECT_EQ(run.runLine("wait-text soon IN THE ROOM"), 2);
  EXPECT_EQ(run.runLine("wait-text 100"), 2);
}

TEST_F(Harness, WaitFileRunsFramesUntilAnotherGameWritesTheFile) {
  testing_support::TempDir dir;
  const std::string marker = dir.file("in the room.json");
  // The other game's dump, written while this one runs its frames.
  eng.timers().performWithDelay(Owner(), 300, [&](const TimerEvent&) { std::ofstream(marker) << "{}"; });
  ScriptRunner run(eng);
  EXPECT_EQ(run.runLine("wait-file 1000 " + marker), 0);
  EXPECT_GE(eng.clock().millisSinceStart(), 300);
  EXPECT_LT(eng.clock().millisSinceStart(), 340);
  EXPECT_EQ(run.runLine("wait-file 200 " + dir.file("never.json")), 1);
  EXPECT_NE(console.back().find("file did not come within"), std::string::npos) << console.back();
  EXPECT_EQ(run.runLine("wait-file 100"), 2);
}

// What a real server sends lands on whatever frame it arrives in: the world map's interstitial
// shows in one run and not in the next, and a script waits for it, or for it to go.
TEST_F(Harness, WaitImageAndItsAbsenceRunFramesUntilThePictureComesOrGoes) {
  Image* ad = d.newImage(nullptr, "caches/ad-3-ios-en.png", 683, 384);
  ad->isVisible = false;
  eng.timers().performWithDelay(Owner(), 300, [&](const TimerEvent&) { ad->isVisible = true; });
  eng.timers().performWithDelay(Owner(), 600, [&](const TimerEvent&) { ad->removeSelf(); });
  d.newText(nullptr, {.text = "STAYS", .x = 100, .y = 100});
  ScriptRunner run(eng);
  EXPECT_EQ(run.runLine("wait-image 1000 ad-3-ios"), 0);
  EXPECT_GE(eng.clock().millisSinceStart(), 300);
  EXPECT_LT(eng.clock().millisSinceStart(), 340);
  EXPECT_EQ(run.runLine("wait-no-image 1000 ad-3-ios"), 0);
  EXPECT_GE(eng.clock().millisSinceStart(), 600);
  EXPECT_LT(eng.clock().millisSinceStart(), 640);
  EXPECT_EQ(run.runLine("wait-no-text 100 NEVER SHOWN"), 0);
  EXPECT_LT(eng.clock().millisSinceStart(), 640) << "what is not there is waited for no longer";
  EXPECT_EQ(run.runLine("wait-no-text 200 STAYS"), 1);
  EXPECT_NE(console.back().find("text did not go within"), std::string::npos) << console.back();
  EXPECT_EQ(run.runLine("wait-image 200 ad-3-ios"), 1);
  EXPECT_NE(console.back().find("image did not come within"), std::string::npos) << console.back();
  EXPECT_EQ(run.runLine("wait-image soon ad"), 2);
  EXPECT_EQ(run.runLine("wait-no-image 100"), 2);
}

TEST_F(Harness, SettleWaitsForBusyChecks) {
  int pending = 3;
  eng.addPoller({}, [&] { pending = std::max(0, pending - 1); });
  eng.addBusyCheck({}, [&] { return pending > 0; });
  ScriptRunner run(eng);
  EXPECT_EQ(run.runLine("settle"), 0);
  EXPECT_EQ(pending, 0);
}

// A server on a busy machine answers in real time, however few of the game's milliseconds the
// frames in between take: the settle waits for it by the real clock, here one the test drives,
// a millisecond of it between frames.
TEST_F(Harness, SettleWaitsForASlowServerInRealTime) {
  int64_t realMs = 0;
  int64_t answeredAt = 250;
  eng.addBusyCheck({}, [&] { return realMs < answeredAt; });
  ScriptRunner run(eng);
  run.realTime = {.nowMs = [&] { return realMs; }, .pause = [&] { ++realMs; }};
  run.settleLimitMs = 1000;  // a second of real time: some sixty frames of the game's
  EXPECT_EQ(run.runLine("settle"), 0);
  EXPECT_FALSE(eng.busy()) << (console.empty() ? "" : console.back());
  EXPECT_GT(eng.clock().millisSinceStart(), run.settleLimitMs) << "more game time than the bound";

  // A server that does not answer: the settle gives up once the real bound has passed.
  answeredAt = 1 << 30;
  const int64_t before = realMs;
  EXPECT_EQ(run.runLine("settle"), 0);
  EXPECT_EQ(realMs - before, run.settleLimitMs);
  ASSERT_FALSE(console.empty());
  EXPECT_NE(console.back().find("settle: still busy after 1000 ms"), std::string::npos) << console.back();
}

TEST_F(Harness, DragMovesOverTimeAndKeysAndAppEventsArrive) {
  std::vector<std::string> seen;
  Rect* r = d.newRect(nullptr, 100, 100, 50, 50);
  r->addTouchListener([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) input.setFocus(r, e.id);
    seen.push_back(phaseName(e.phase));
    return true;
  });
  input.addKeyListener({}, [&](const KeyEvent& e) {
    seen.push_back(e.keyName + (e.phase == KeyPhase::Up ? ":up" : ":down"));
    return true;
  });
  input.addSystemListener({}, [&](const SystemEvent& e) { seen.push_back(systemEventName(e.type)); });
  ScriptRunner run(eng);
  EXPECT_EQ(run.runText("drag 100 100 300 100 160\nkey back\nsuspend\nresume\n"), 0);
  EXPECT_EQ(eng.clock().millisSinceStart(), 160);
  EXPECT_EQ(seen.front(), "began");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "moved"), 10);
  EXPECT_EQ(std::vector<std::string>(seen.end() - 5, seen.end()),
            (std::vector<std::string>{"ended", "back:down", "back:up", "applicationSuspend",
                                      "applicationResume"}));
}

TEST_F(Harness, DumpListsNodesWithScreenBoundsInDrawOrder) {
  Group* g = d.newGroup();
  g->name = "popup";
  Rect* r = d.newRect(g, 100, 100, 40, 20);
  r->name = "ok";
  d.newText(g, {.text = "ОК", .x = 100, .y = 100});
  auto j = nlohmann::json::parse(dumpTree(d));
  EXPECT_EQ(j["type"], "group");
  const auto& popup = j["children"][1];
  EXPECT_EQ(popup["name"], "popup");
  EXPECT_EQ(popup["children"][0]["name"], "ok");
  EXPECT_DOUBLE_EQ(popup["children"][0]["screen"]["x"].get<double>(), 80);
  EXPECT_DOUBLE_EQ(popup["children"][0]["screen"]["width"].get<double>(), 40);
  EXPECT_EQ(popup["children"][1]["text"], "ОК");
  EXPECT_EQ(findByName(d, "ok"), r);
}

TEST(Program, HeadlessScriptGivesTheSamePngTwice) {
  namespace fs = std::filesystem;
  testing_support::TempDir temp;
  const fs::path dir = temp.path();
  std::string script = (dir / "demo.txt").string();
  {
    std::ofstream s(script);
    s << "wait 500\ntap 683 460\nwait 250\nscreenshot " << (dir / "shot.png").string() << "\n"
      << "dump " << (dir / "tree.json").string() << "\n";
  }
  std::string png[2];
  for (int run = 0; run < 2; ++run) {
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                      VANDREL_GAME_EXE + "' --headless --screen 1366x768 --docs '" + (dir / "docs").string() +
                      "' --server http://127.0.0.1:9 --script '" + script + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    png[run] = readAll((dir / "shot.png").string());
  }
  ASSERT_GT(png[0].size(), 24u);
  EXPECT_EQ(png[0], png[1]);
  auto be32 = [&](size_t at) {
    auto b = [&](size_t i) { return uint32_t(uint8_t(png[0][at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
  };
  EXPECT_EQ(be32(16), 1366u);  // IHDR width and height
  EXPECT_EQ(be32(20), 768u);
  auto tree = nlohmann::json::parse(readAll((dir / "tree.json").string()));
  std::string text = tree.dump();
  EXPECT_NE(text.find("\"screen\""), std::string::npos);
  EXPECT_NE(text.find("images/zarvell.png"), std::string::npos);  // the intro is playing
  EXPECT_EQ(std::system(("'" + std::string(VANDREL_GAME_EXE) + "' --headless --docs '" +
                         (dir / "docs").string() + "' --script '" + (dir / "missing.txt").string() +
                         "' 2>/dev/null")
                            .c_str()) == 0,
            false);
}

TEST(Program, WindowModeRunsTheSameScriptUnderAVirtualDisplay) {
  namespace fs = std::filesystem;
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  testing_support::TempDir temp;
  const fs::path dir = temp.path();
  std::string script = (dir / "w.txt").string();
  std::string shot = (dir / "w.png").string();
  // The last line fails on purpose: status 1 shows the script ran to its end in the window.
  std::ofstream(script) << "wait 100\nscreenshot " << shot << "\nexpect-text NO SUCH TEXT\n";
  // The X server's GL drivers keep allocations from modules the leak checker cannot name.
  // Our own authority file: xvfb-run's temporary folder clean-up can fail under load (status 5).
  std::string cmd = std::string("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                                "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f '") +
                    (dir / "Xauthority").string() + "' -s '-screen 0 1366x768x24' '" + VANDREL_GAME_EXE + "' --screen 1024x600 --docs '" + (dir / "docs").string() +
                    "' --server http://127.0.0.1:9 --script '" + script + "' 2>/dev/null";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 1);
  std::string png = readAll(shot);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(uint8_t(png[18]) * 256 + uint8_t(png[19]), 1024);
  EXPECT_EQ(uint8_t(png[22]) * 256 + uint8_t(png[23]), 600);
}
