#pragma once
// What the social folder brings to the game: the scenes `friends` and `invite_friends`.
namespace vandrel {
class Game;
}

namespace vandrel::social {

// Registers the folder's scenes on the game's engine, under their names in shell/scene_names.h.
void defineScenes(Game& game);

}  // namespace vandrel::social
