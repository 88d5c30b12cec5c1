#include "auction/scenes.h"

#include "auction/choose_container_scene.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"

namespace vandrel::auction {

void defineScenes(Game& game) {
  game.engine().scenes().define(scenes::choose_container,
                                [&game] { return std::make_unique<ChooseContainerScene>(game); });
}

}  // namespace vandrel::auction
