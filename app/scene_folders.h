#pragma once
// The composition point: the one place that names every scene folder. The program and the
// headless tests start the game through here, so both have every scene.
#include <memory>

#include "core/build_settings.h"
#include "engine/engine.h"
#include "engine/services/platform.h"
#include "shell/game.h"

namespace vandrel::app {

// Each folder's defineScenes, in turn.
void defineScenes(Game& game);

// The shell's start-up with every scene folder plugged in.
std::unique_ptr<Game> startGame(BuildSettings build, std::unique_ptr<engine::Engine> engine,
                                engine::Platform platform);

}  // namespace vandrel::app
