/*
 * Calls the scene folders' defineScenes functions and hands that list to the shell's start-up as a
 * callback.
 */
#include "app/scene_folders.h"

#include "auction/scenes.h"
#include "exhibitions/scenes.h"
#include "legacy/scenes.h"
#include "shell/startup.h"
#include "social/scenes.h"
#include "warehouse/scenes.h"
#include "worldmap/scenes.h"

namespace vandrel::app {

void defineScenes(Game& game) {
  // Every scene folder has its line here.
  worldmap::defineScenes(game);
  auction::defineScenes(game);
  warehouse::defineScenes(game);
  social::defineScenes(game);
  legacy::defineScenes(game);
  exhibitions::defineScenes(game);
}

std::unique_ptr<Game> startGame(BuildSettings build, std::unique_ptr<engine::Engine> engine,
                                engine::Platform platform) {
  // The vandrel:: prefix selects the shell's four-argument startGame; build, engine and platform
  // are moved on, so they are spent after this call.
  return vandrel::startGame(std::move(build), std::move(engine), std::move(platform), defineScenes);
}

}  // namespace vandrel::app
