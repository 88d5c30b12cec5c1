#pragma once
// What the exhibitions folder brings to the game: the scene `expozal`, and the hold that keeps
// an entry's rows out of the warehouse while its answer is not known.
namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

// Registers the folder's scenes on the game's engine, under their names in shell/scene_names.h,
// and puts the hold of an entry sent on the game's warehouse.
void defineScenes(Game& game);

}  // namespace vandrel::exhibitions
