#include "shell/startup.h"

#include "shell/scene_names.h"
#include "shell/screens/loader_scene.h"
#include "shell/screens/menu_scene.h"
#include "shell/ui/art_setup.h"

namespace vandrel {

namespace {

void defineShellScenes(Game& game) {
  engine::SceneManager& manager = game.engine().scenes();
  engine::Engine& eng = game.engine();
  manager.define(scenes::loader, [&eng] { return std::make_unique<LoaderScene>(eng); });
  manager.define(scenes::menu, [&game] { return std::make_unique<MenuScene>(game); });
}

}  // namespace

std::unique_ptr<Game> startGame(BuildSettings build, std::unique_ptr<engine::Engine> engine,
                                engine::Platform platform, const DefineScenes& defineScenes) {
  // What needs only the machine: the status bar, the master volume and analytics.
  platform.native->setStatusBarHidden(true);
  platform.audio->setMasterVolume(1);
  const std::string platformName = platform.system->platformName();
  platform.analytics->init(platformName == "Android" ? build.analyticsKeyAndroid
                                                     : build.analyticsKeyOther);
  platform.analytics->logEvent("appStart");

  // Device id, texts and name lists by the UI language, the databases with the item cache,
  // and the documents tables.
  auto game = Game::open(std::move(build), std::move(engine), std::move(platform));
  if (!game) return nullptr;
  registerArt(*game, game->engine());  // the hue filter and the five image sheets
  defineShellScenes(*game);
  if (defineScenes) defineScenes(*game);

  game->storeStartupSettings();  // name, language, userid, sound switch
  game->sounds().load();
  game->notifier().scheduleAtStart(game->engine().clock().localTime());
  game->storeLevelDefault();
  game->delivery().post();
  Game* g = game.get();
  game->engine().timers().performWithDelay(game->owner(), kSignInDelayMs,
                                           [g](const engine::TimerEvent&) { g->signIn().start(); });
  game->loadMarket();
  game->setUpNewPlayerIfNeeded();
  game->storeWarnedReset();

  const std::string deviceId = game->platform().system->deviceId();
  if (const DeveloperDevice* dev = game->build().developerDevice(deviceId)) {
    game->engine().scenes().gotoScene(dev->scene);
  } else {
    game->intro().showLogo();
  }
  return game;
}

}  // namespace vandrel
