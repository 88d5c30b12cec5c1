/*
 * Registers a factory for each scene, so none is built here, and then installs the banners. The
 * factories hold the game by reference, so it must outlive them.
 */
#include "social/scenes.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "social/banner_module.h"
#include "social/friends_scene.h"
#include "social/invite_friends_scene.h"

namespace vandrel::social {

void defineScenes(Game& game) {
  engine::SceneManager& manager = game.engine().scenes();
  manager.define(scenes::friends, [&game] { return std::make_unique<FriendsScene>(game); });
  manager.define(scenes::invite_friends, [&game] { return std::make_unique<InviteFriendsScene>(game); });
  installBanners(game);
}

}  // namespace vandrel::social
