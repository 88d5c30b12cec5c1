/*
 * Ties the warehouse scene's name to a factory, which holds game by reference, so game must
 * outlive it.
 */
#include "warehouse/scenes.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "warehouse/warehouse_scene.h"

namespace vandrel::warehouse {

void defineScenes(Game& game) {
  game.engine().scenes().define(scenes::warehouse, [&game] { return std::make_unique<WarehouseScene>(game); });
}

}  // namespace vandrel::warehouse
