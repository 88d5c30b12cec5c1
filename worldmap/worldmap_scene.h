#pragma once
// The world map scene. For now an empty map that the start-up can end in; the full map
// replaces the body of makeWorldmapScene.
#include <memory>

#include "engine/scene/scene.h"

namespace vandrel {

class Game;

std::unique_ptr<engine::Scene> makeWorldmapScene(Game& game);

}  // namespace vandrel
