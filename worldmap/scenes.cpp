/*
 * Registers a factory that builds a new WorldmapScene per call; it captures the game by reference,
 * so the game must outlive it.
 */
#include "worldmap/scenes.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "worldmap/worldmap_scene.h"

namespace vandrel::worldmap {

void defineScenes(Game& game) {
  game.engine().scenes().define(scenes::worldmap,
                                [&game] { return std::make_unique<WorldmapScene>(game); });
}

}  // namespace vandrel::worldmap
