#pragma once
// The world map scene, the centre of navigation.
#include <memory>

#include "engine/scene/scene.h"

namespace vandrel {

class Game;

std::unique_ptr<engine::Scene> makeWorldmapScene(Game& game);

}  // namespace vandrel
