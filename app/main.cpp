// The vandrel program: a window by default, or --headless with a virtual clock (or, with
// --real-clock, the real one) and a script.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_folders.h"
#include "core/build_settings.h"
#include "engine/engine.h"
#include "engine/harness/program.h"
#include "engine/harness/script_runner.h"
#include "engine/services/platform.h"
#include "shell/services/banners.h"

namespace {

class GameContent final : public engine::ProgramContent {
 public:
  explicit GameContent(std::unique_ptr<vandrel::Game> game) : game_(std::move(game)) {}
  engine::Engine& engine() override { return game_->engine(); }
  void addScriptCommands(engine::ScriptRunner& runner) override {
    // No screen opens the banners' free-coins window; a script can.
    runner.addCommand("free-coins-window", [this](const std::string&) {
      game_->banners().showWindow(game_->display().stage());
      return 0;
    });
  }
  void endWithProcess() override {
    if (auto* audio = game_->platform().audio.get()) audio->endWithProcess();
  }

 private:
  std::unique_ptr<vandrel::Game> game_;
};

std::unique_ptr<engine::ProgramContent> startGame(std::unique_ptr<engine::Engine> eng,
                                                  const engine::ProgramOptions& o) {
  // Headless runs have no sound card to find.
  if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  vandrel::BuildSettings build;
  // The social network's stand-in moves with the server, so one local server serves a game.
  if (!o.server.empty()) build.useServer(o.server);
  // Without --relay the relay is on the game server's host at the build's port.
  if (o.relayPort > 0) {
    build.relayHost = o.relayHost;
    build.relayPort = o.relayPort;
  }
  engine::PlatformConfig config;
  config.folders = engine::Folders::forApp(build.dataFolderName, o.docs, o.resources);
  if (!config.folders.create()) return nullptr;
  config.system.appName = build.appName;
  config.verbose = o.verbose;
  if (!o.platform.empty()) config.system.platformName = o.platform;
  config.system.uiLanguage = o.lang;
  config.system.screenWidth = o.screenWidth;
  config.system.screenHeight = o.screenHeight;
  // Scripted runs may name another opener for outside links (tests use "echo").
  if (const char* opener = std::getenv("VANDREL_URL_OPENER"); opener && *opener)
    config.urlOpenerProgram = opener;
  engine::Platform platform = engine::makeDesktopPlatform(config, eng->clock());
  auto game = vandrel::app::startGame(std::move(build), std::move(eng), std::move(platform));
  if (!game) return nullptr;
  return std::make_unique<GameContent>(std::move(game));
}

}  // namespace

// A sanitizer build tears everything down, so its leak check still sees what the game freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr engine::ProgramEnd kEnd = engine::ProgramEnd::TearDown;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr engine::ProgramEnd kEnd = engine::ProgramEnd::TearDown;
#else
constexpr engine::ProgramEnd kEnd = engine::ProgramEnd::AtOnce;
#endif
#else
constexpr engine::ProgramEnd kEnd = engine::ProgramEnd::AtOnce;
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const vandrel::BuildSettings build;
  return engine::runProgram(args, engine::ProgramMaker(startGame), build.appName, build.dataFolderName, kEnd);
}
