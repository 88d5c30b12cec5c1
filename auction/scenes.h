#pragma once
// What the auction folder brings to the game: the auction board `choose_container`, and the
// scene `game` with the auction engines it drives.
namespace vandrel {
class Game;
}

namespace vandrel::auction {

// Registers the folder's scenes on the game's engine, under their names in shell/scene_names.h.
void defineScenes(Game& game);

}  // namespace vandrel::auction
