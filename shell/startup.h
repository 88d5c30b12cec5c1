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

// The fonts every screen names.
inline constexpr const char* fontBebasNeueBold = "BebasNeueBold";
inline constexpr const char* fontBebasNeueRegular = "BebasNeueRegular";
inline constexpr const char* fontPTSansCaptionBold = "PTSansCaptionBold";

// Registers the scenes of the game's scene folders (the program's composition point in app/).
using DefineScenes = std::function<void(Game&)>;

// Every step in its order; the shell's own scenes and then defineScenes' are registered where
// the order puts them. Nothing, after one console line naming the file and the reason, when a
// database cannot be opened; nothing has been written then. The platform must have been made
// on the engine's clock.
std::unique_ptr<Game> startGame(BuildSettings build, std::unique_ptr<engine::Engine> engine,
                                engine::Platform platform, const DefineScenes& defineScenes);

// The sign-in starts this long after start-up.
inline constexpr int kSignInDelayMs = 3000;

}  // namespace vandrel
