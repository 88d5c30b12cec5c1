#pragma once
// What the social folder brings to the game: the scenes `friends` and `invite_friends`, and
// the banner module.
namespace vandrel {
class Game;
}

namespace vandrel::social {

// Registers the folder's scenes on the game's engine, under their names in shell/scene_names.h,
// and loads the banner module, whose requests start at once (the start-up calls this after
// opening the databases).
void defineScenes(Game& game);

}  // namespace vandrel::social
