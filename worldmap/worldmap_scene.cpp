#include "worldmap/worldmap_scene.h"

#include "shell/back_key.h"
#include "shell/game.h"

namespace vandrel {

namespace {

// An empty map for now: it takes the back key like every main scene.
class WorldmapScene final : public engine::Scene {
 public:
  explicit WorldmapScene(Game& game) : game_(game), backKey_(game.engine(), game.location()) {}
  void create(const engine::SceneParams&) override {
    game_.engine().scenes().removeScene("loader");
    backKey_.installLater(owner());
  }
  void hide() override {
    backKey_.remove();
    game_.engine().scenes().removeScene("worldmap");
  }

 private:
  Game& game_;
  BackKey backKey_;
};

}  // namespace

std::unique_ptr<engine::Scene> makeWorldmapScene(Game& game) { return std::make_unique<WorldmapScene>(game); }

}  // namespace vandrel
