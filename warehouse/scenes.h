#pragma once
// What the warehouse folder brings to the game: the scene `warehouse`.
namespace vandrel {
class Game;
}

namespace vandrel::warehouse {

// Registers the folder's scenes on the game's engine, under their names in shell/scene_names.h.
void defineScenes(Game& game);

}  // namespace vandrel::warehouse
