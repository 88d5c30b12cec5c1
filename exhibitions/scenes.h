#pragma once
// What the exhibitions folder brings to the game: the scene `expozal`.
namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

// Registers the folder's scenes on the game's engine, under their names in shell/scene_names.h.
void defineScenes(Game& game);

}  // namespace vandrel::exhibitions
