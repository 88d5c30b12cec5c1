#include "shell/screens/loader_scene.h"

#include "shell/scene_names.h"

namespace vandrel {

namespace {
// The main scenes discarded after the target, in this order.
constexpr const char* kDiscarded[] = {scenes::warehouse, scenes::worldmap, scenes::friends,
                                      scenes::menu, scenes::expozal};
}  // namespace

void LoaderScene::create(const engine::SceneParams& params) {
  const std::string target = params.str("script", scenes::game);
  engine::SceneManager& manager = eng_.scenes();
  if (target != scenes::loader) manager.removeScene(target);
  for (const char* name : kDiscarded) manager.removeScene(name);
  // The loader itself is not shown yet, so this discards it too; the trip below still runs.
  manager.removeHidden();
  manager.gotoScene(target, params);
}

void LoaderScene::hide() {
  eng_.scenes().removeScene(scenes::loader);
}

}  // namespace vandrel
