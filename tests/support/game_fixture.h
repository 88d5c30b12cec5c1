#pragma once
// A whole game, headless: a virtual clock, a documents folder of its own, recorders for
// analytics, notifications, audio, URLs and native controls, and the network either recorded
// or real against the in-process HTTP fake. Several can run side by side.
//
//   testing_support::TempDir dir;  testing_support::HttpFake server;
//   testing_support::GameRun run(dir.path(), &server);
//   ASSERT_TRUE(run.start());
//   run.advance(5100);  run.tapText("CONTINUE");  run.settle();
//   run.game().getSetting("balance");  run.analytics().eventNames();
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "engine/engine.h"
#include "engine/services/platform.h"
#include "shell/game.h"
#include "support/http_fake.h"

namespace testing_support {

struct GameOptions {
  std::string lang = "en";
  std::string platform = "Linux";
  int screenWidth = 1366, screenHeight = 768;
  std::string deviceId = "0123456789abcdef0123456789abcdef";
  std::string resources = VANDREL_RESOURCES_DIR;
  // 2026-01-01 12:00 UTC unless told.
  int64_t startEpochMillis = 1767268800000LL;
  int utcOffsetSeconds = 0;
  std::vector<vandrel::DeveloperDevice> developerDevices;
  std::optional<engine::StandInGameServices::Player> gamePlayer;
  // Without a server the network is recorded; with one, requests really go to it.
  std::string serverAddress;  // overrides the server's own address when set
  // Requests really go to serverAddress (a server process the test started).
  bool realNetwork = false;
  // The web popup walks the pages over the real network (the desktop's), instead of
  // recording what was opened for the test to play.
  bool walkWebPages = false;
  int relayPort = 0;  // the build's relay port unless set
};

class GameRun {
 public:
  // root: the folder the run keeps its documents, caches and temporary files in.
  explicit GameRun(std::string root, HttpFake* server = nullptr);
  ~GameRun();

  // Runs the whole start-up; false when it failed (the console says why).
  bool start(GameOptions options = {});
  // Ends the running game and starts another on the same documents folder.
  bool restart(GameOptions options = {});
  void stop();

  vandrel::Game& game() { return *game_; }
  engine::Engine& engine() { return game_->engine(); }
  const std::string& documents() const { return folders_.documents; }

  engine::StandInAnalytics& analytics() { return *rec_.analytics; }
  engine::StandInNotifications& notifications() { return *rec_.notifications; }
  engine::RecordingAudio& audio() { return *rec_.audio; }
  engine::RecordingUrlOpener& urls() { return *rec_.urls; }
  engine::RecordingNativeControls& native() { return *rec_.native; }
  engine::StandInGameServices& gameServices() { return *rec_.gameServices; }
  engine::FakeSystemInfo& system() { return *rec_.system; }
  engine::RecordingHttpClient* recordedHttp() { return rec_.http; }
  // The sockets' fake peers, when the network is recorded.
  engine::FakeTcpConnector* recordedTcp() { return rec_.tcp; }
  // Null when the popup walks the pages itself.
  engine::RecordingWebPopup* webPopup() { return rec_.webPopup; }
  // Everything the game printed, in order.
  const std::vector<std::string>& console() const { return console_; }

  // Game time, frame by frame.
  void advance(int64_t ms) { engine().advance(ms); }
  // Waits (in real time, bounded) until no request is in flight; true when none is.
  bool settle();
  std::string currentScene() { return engine().scenes().currentName(); }
  // As the script's `scene NAME`: enters a scene by name without parameters, on the next frame.
  void scene(const std::string& name) { engine().scenes().gotoScene(name); }

  // Through the real input path.
  void tap(double x, double y) { engine().input().tap(x, y); }
  // Where a player would tap the text or picture, as a script's tap-text and tap-image do.
  bool tapText(const std::string& text);
  bool tapImage(const std::string& pathPart);
  bool backKey();
  engine::Node* findText(const std::string& text);
  engine::Node* findImage(const std::string& pathPart);

 private:
  std::string root_;
  HttpFake* server_;
  engine::Folders folders_;
  engine::RecordingPlatform rec_;
  std::unique_ptr<vandrel::Game> game_;
  std::vector<std::string> console_;
};

}  // namespace testing_support
