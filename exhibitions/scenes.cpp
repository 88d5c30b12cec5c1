/*
 * Puts the hold on sent rows in place first, then registers a factory that builds an ExpozalScene
 * for the running game.
 */
#include "exhibitions/scenes.h"

#include "engine/engine.h"
#include "exhibitions/expozal_scene.h"
#include "exhibitions/sent_entry.h"
#include "shell/game.h"
#include "shell/scene_names.h"

namespace vandrel::exhibitions {

void defineScenes(Game& game) {
  holdSentRows(game);
  game.engine().scenes().define(scenes::expozal, [&game] { return std::make_unique<ExpozalScene>(game); });
}

}  // namespace vandrel::exhibitions
