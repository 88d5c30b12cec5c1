#pragma once
// What the older folder brings to the game: the scenes `stats` (leaderboard), `shop` (car
// shop) and `settings` (keyboard settings), which no path of the game enters; they are
// entered by name.
namespace vandrel {
class Game;
}

namespace vandrel::legacy {

// Registers the folder's scenes on the game's engine, under their names in shell/scene_names.h.
void defineScenes(Game& game);

}  // namespace vandrel::legacy
