/*
 * Brings the program from a bare platform to its first scene. startGame does the machine-only
 * work, opens the game, registers art and scenes, then runs the settings steps and starts the
 * services that rely on them. The Game object carries all state between the steps, so each helper
 * takes just that, and a failed open ends the start before any of them runs.
 */
#include "shell/startup.h"

#include "shell/scene_names.h"
#include "shell/screens/intro.h"
#include "shell/screens/loader_scene.h"
#include "shell/screens/menu_scene.h"
#include "shell/services/delivery.h"
#include "shell/services/game_services_sign_in.h"
#include "shell/services/new_player.h"
#include "shell/services/notifications.h"
#include "shell/services/player_action.h"
#include "shell/services/player_name.h"
#include "shell/services/sounds.h"
#include "shell/ui/art_setup.h"
#include "shell/ui/market.h"

namespace vandrel {

namespace {

void defineShellScenes(Game& game) {
  engine::SceneManager& manager = game.engine().scenes();
  engine::Engine& eng = game.engine();
  // The factories hold references to the game and its engine, so both must outlive every scene
  // built through them.
  manager.define(scenes::loader, [&eng] { return std::make_unique<LoaderScene>(eng); });
  manager.define(scenes::menu, [&game] { return std::make_unique<MenuScene>(game); });
}

}  // namespace

void storeStartupSettings(Game& game) {
  const SettingValue name = game.getSetting("username");
  // Must come before the setting is zeroed below; the game keeps the value that was stored until
  // now.
  game.setUserid(game.getSetting("userid").toInt());
  const std::string& lang = game.translation().lang();
  // Zero and an empty text both count as no name; any other text is kept.
  if (name.isZero() || (name.isText() && name.toText().empty())) {
    const std::string fallback(defaultPlayerName(lang));
    // Both or neither: a name without its alias would fail every delivery digest.
    playerAction(game.db_storage(), [&] {
      game.setSetting("username", fallback);
      game.setSetting("alias", fallback);
    });
  }
  // Written just when the setting is zero, so a later choice survives restarts: "ru" gives 1, any
  // other language 2.
  if (game.getSetting("lang").isZero()) game.setSetting("lang", lang == "ru" ? 1 : 2);
  game.setSetting("userid", 0);
  // The setting is the reverse of the switch: a stored 1 turns sound off, while any other value,
  // such as 0, leaves it on.
  game.sounds().sound = game.getSetting("nosound") == SettingValue(1) ? 0 : 1;
}

void storeLevelDefault(Game& game) {
  if (game.getSetting("level").isZero()) game.setSetting("level", 1);
}

bool setUpNewPlayerIfNeeded(Game& game) {
  if (!isNewPlayer(game.settings())) return false;
  Notifier& notifier = game.notifier();
  // The notification step is passed as a callback, so the defaults code needs no Notifier of its
  // own.
  writeNewPlayerDefaults({game.db_storage(), game.settings(), game.db_storage_dict(), game.warehouse(),
                          game.platform().system->epochSeconds(),
                          [&notifier] { notifier.genNotification(); }});
  return true;
}

void storeWarnedReset(Game& game) {
  game.setSetting("warned", 0);
}

std::unique_ptr<Game> startGame(BuildSettings build, std::unique_ptr<engine::Engine> engine,
                                engine::Platform platform, const DefineScenes& defineScenes) {
  // What needs only the machine: the status bar, the master volume and analytics.
  platform.native->setStatusBarHidden(true);
  // build and platform are moved into Game::open further down, so these direct uses have to stay
  // above it.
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
  // An empty function is accepted and adds no scenes.
  if (defineScenes) defineScenes(*game);

  storeStartupSettings(*game);
  game->sounds().load();
  game->notifier().scheduleAtStart(game->engine().clock().localTime());
  storeLevelDefault(*game);
  game->delivery().post();
  // The raw pointer stays good when the unique_ptr is returned, since the Game itself does not
  // move. Tying the timer to the game's owner keeps it from firing once that owner is gone.
  Game* g = game.get();
  game->engine().timers().performWithDelay(game->owner(), kSignInDelayMs,
                                           [g](const engine::TimerEvent&) { g->signIn().start(); });
  game->setMarket(std::make_unique<Market>(*game));
  setUpNewPlayerIfNeeded(*game);
  storeWarnedReset(*game);

  const std::string deviceId = game->platform().system->deviceId();
  // The scene jump replaces the intro, and comes last because the scene may use anything set up
  // above.
  if (const DeveloperDevice* dev = game->build().developerDevice(deviceId)) {
    game->engine().scenes().gotoScene(dev->scene);
  } else {
    game->intro().showLogo();
  }
  return game;
}

}  // namespace vandrel
