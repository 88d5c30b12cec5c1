/*
 * Runs the fixed steps around a scene's own enter() and leave(), with the Entry flags switching
 * single steps off. The root group is made by the first call to root(), so hide() also copes with
 * a scene that never asked for one.
 */
#include "shell/main_scene.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"

namespace vandrel {

MainScene::MainScene(Game& game, Entry entry)
    : game_(game), entry_(entry), backKey_(game.engine(), game.location()) {}

MainScene::~MainScene() = default;

engine::Group* MainScene::root() {
  if (engine::Group* r = root_.get()) return r;
  engine::Group* r = game_.display().newGroup(view());
  root_ = r;
  return r;
}

void MainScene::create(const engine::SceneParams& params) {
  if (entry_.discardLoader) game_.engine().scenes().removeScene(scenes::loader);
  if (entry_.enteringEvent)
    game_.platform().analytics->logEvent(entry_.enteringEvent, enteringParams(params));
  if (entry_.killTimers) game_.killTimers();
  enter(params);
  if (entry_.backKey) backKey_.installLater(owner());
}

void MainScene::hide() {
  // Goes first so that leave() still finds the root group and its nodes in place.
  leave();
  backKey_.remove();
  if (engine::Group* r = root_.get()) r->removeSelf();
  game_.engine().scenes().removeScene(sceneName());
}

}  // namespace vandrel
