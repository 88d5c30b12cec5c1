/*
 * Builds a whole game from a virtual-clock engine and a recording platform, then drives it through
 * its input and its display tree. start() makes the engine first, because the platform takes its
 * clock, and moves both into startGame(). From then on they are reached through game_, so the
 * taps, lookups and settle() need a start() that succeeded and no stop() since.
 */
#include "support/game_fixture.h"

#include "app/scene_folders.h"
#include "engine/harness/tree_query.h"
#include "support/net_wait.h"

namespace testing_support {

GameRun::GameRun(std::string root, HttpFake* server)
    : root_(std::move(root)), server_(server), folders_(engine::Folders::under(root_, VANDREL_RESOURCES_DIR)) {}

GameRun::~GameRun() { stop(); }

void GameRun::stop() { game_.reset(); }

bool GameRun::start(GameOptions o) {
  // The old game goes before rec_ and folders_ are replaced below.
  stop();
  engine::EngineConfig config{.screenWidth = o.screenWidth, .screenHeight = o.screenHeight,
                              .resourcesDir = o.resources};
  auto eng = std::make_unique<engine::Engine>(
      config, std::make_unique<engine::VirtualClock>(o.startEpochMillis, o.utcOffsetSeconds));
  // Nothing here clears console_, so after restart() it holds the lines of both runs in order.
  eng->console().setSink([this](const std::string& s) { console_.push_back(s); });

  vandrel::BuildSettings build;
  folders_ = engine::Folders::under(root_, o.resources);
  engine::PlatformConfig pc;
  pc.folders = folders_;
  pc.system.appName = build.appName;
  pc.system.platformName = o.platform;
  pc.system.uiLanguage = o.lang;
  pc.system.screenWidth = o.screenWidth;
  pc.system.screenHeight = o.screenHeight;
  pc.gamePlayer = o.gamePlayer;
  const bool real = server_ || o.realNetwork;
  rec_ = engine::makeRecordingPlatform(pc, eng->clock(), real ? engine::TestNetwork::Real : engine::TestNetwork::Recorded);
  if (o.walkWebPages && real) {
    rec_.platform.webPopup = std::make_unique<engine::HttpWebPopup>(*rec_.platform.http);
    // The assignment above destroyed the recording popup, so the pointer to it is cleared and
    // webPopup() gives null.
    rec_.webPopup = nullptr;
  }
  rec_.system->device = o.deviceId;

  if (server_) build.useServer(server_->url());
  if (!o.serverAddress.empty()) build.useServer(o.serverAddress);
  if (o.relayPort > 0) build.relayPort = o.relayPort;
  build.developerDevices = o.developerDevices;
  game_ = vandrel::app::startGame(std::move(build), std::move(eng), std::move(rec_.platform));
  return game_ != nullptr;
}

bool GameRun::restart(GameOptions options) {
  stop();
  return start(std::move(options));
}

bool GameRun::settle() {
  engine::Platform& p = game_->platform();
  // With nothing in flight this returns true without polling; otherwise it polls about every
  // millisecond, for at most pollUntil's default ten seconds.
  return pollUntil([&] { p.poll(); }, [&] { return p.inFlight() == 0; });
}

bool GameRun::tapText(const std::string& text) { return engine::tap(engine(), engine::tappableText(engine(), text)); }

bool GameRun::tapImage(const std::string& pathPart) {
  return engine::tap(engine(), engine::tappableImage(engine(), pathPart));
}

bool GameRun::backKey() {
  engine().input().key({.keyName = "back", .phase = engine::KeyPhase::Down});
  // The result is that of the release; the press's own result is dropped.
  return engine().input().key({.keyName = "back", .phase = engine::KeyPhase::Up});
}

engine::Node* GameRun::findText(const std::string& text) { return engine::findByText(engine().display(), text); }

engine::Node* GameRun::findImage(const std::string& pathPart) {
  return engine::findByImage(engine().display(), pathPart);
}

}  // namespace testing_support
