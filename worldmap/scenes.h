#pragma once
// What the world-map folder brings to the game: the scene `worldmap`.
namespace vandrel {
class Game;
}

namespace vandrel::worldmap {

// Registers the folder's scenes on the game's engine, under their names in shell/scene_names.h.
void defineScenes(Game& game);

}  // namespace vandrel::worldmap
