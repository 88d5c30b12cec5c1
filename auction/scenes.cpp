#include "auction/scenes.h"

#include <memory>

#include "auction/auction_modules.h"
#include "auction/choose_container_scene.h"
#include "auction/game_scene.h"
#include "auction/pending_containers.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"

namespace vandrel::auction {

void defineScenes(Game& game) {
  // A container an earlier run paid for and did not settle is settled first, before any
  // screen shows the balance.
  settlePendingContainers(game);
  game.engine().scenes().define(scenes::choose_container,
                                [&game] { return std::make_unique<ChooseContainerScene>(game); });
  // The engines live as long as the scene's factory, that is for the whole run.
  auto modules = std::make_shared<AuctionModules>(game);
  game.engine().scenes().define(scenes::game, [&game, modules] {
    return std::make_unique<GameScene>(game, *modules);
  });
}

}  // namespace vandrel::auction
