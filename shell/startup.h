#pragma once
// The start-up: runs once, top to bottom, before any screen exists, and ends in the intro
// (or, on a developer's device, straight in the scene listed for it).
#include <functional>
#include <memory>

#include "core/build_settings.h"
#include "engine/engine.h"
#include "engine/services/platform.h"
#include "shell/game.h"

namespace vandrel {

// Registers the scenes of the game's scene folders (the program's composition point in app/).
using DefineScenes = std::function<void(Game&)>;

// Every step in its order; the shell's own scenes and then defineScenes' are registered where
// the order puts them. Nothing, after one console line naming the file and the reason, when a
// database cannot be opened; nothing has been written then. The platform must have been made
// on the engine's clock.
std::unique_ptr<Game> startGame(BuildSettings build, std::unique_ptr<engine::Engine> engine,
                                engine::Platform platform, const DefineScenes& defineScenes);

// Start-up's own settings steps, in the order startGame runs them (a test that opens a game
// with Game::open runs them by hand).
// The player's name (a default one when none verifies), the language of the first start,
// `userid` read and then reset, and the sound switch.
void storeStartupSettings(Game& game);
// `level` 1 where unset.
void storeLevelDefault(Game& game);
// The new-player defaults and starter rows when the player is new; true when they were.
bool setUpNewPlayerIfNeeded(Game& game);
// `warned` 0.
void storeWarnedReset(Game& game);

// The sign-in starts this long after start-up.
inline constexpr int kSignInDelayMs = 3000;

}  // namespace vandrel
