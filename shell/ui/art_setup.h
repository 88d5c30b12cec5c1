#pragma once
// Start-up's art step: the hue filter is registered and the five image sheets are made for
// the screen's art scale, before any screen is built.
#include "engine/engine.h"
#include "shell/game.h"

namespace vandrel {

void registerArt(Game& game, engine::Engine& eng);

}  // namespace vandrel
