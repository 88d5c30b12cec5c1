/*
 * Ties each older scene's name to a factory; no scene is built here, only when the manager calls
 * its factory.
 */
#include "legacy/scenes.h"

#include "engine/engine.h"
#include "legacy/car_shop_scene.h"
#include "legacy/keyboard_settings_scene.h"
#include "legacy/stats_scene.h"
#include "shell/game.h"
#include "shell/scene_names.h"

namespace vandrel::legacy {

void defineScenes(Game& game) {
  engine::SceneManager& scenes = game.engine().scenes();
  // The factories hold game by reference, so it must outlive them.
  scenes.define(scenes::stats, [&game] { return std::make_unique<StatsScene>(game); });
  scenes.define(scenes::shop, [&game] { return std::make_unique<CarShopScene>(game); });
  scenes.define(scenes::settings,
                [&game] { return std::make_unique<KeyboardSettingsScene>(game); });
}

}  // namespace vandrel::legacy
