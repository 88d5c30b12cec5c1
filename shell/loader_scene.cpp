#include "shell/loader_scene.h"

namespace vandrel {

void LoaderScene::create(const engine::SceneParams& params) {
  std::string target = params.str("script", "game");
  auto& scenes = eng_.scenes();
  for (const std::string& name : {target, std::string("warehouse"), std::string("worldmap"),
                                  std::string("friends"), std::string("menu"), std::string("expozal")}) {
    if (name != "loader") scenes.removeScene(name);
  }
  // The loader itself is not shown yet, so this discards it too; the trip below still runs.
  scenes.removeHidden();
  scenes.gotoScene(target, params);
}

void LoaderScene::hide() { eng_.scenes().removeScene("loader"); }

}  // namespace vandrel
