#pragma once
// The galaxy button with the three turning vortex layers beneath it.
#include <cstdint>

#include "engine/display/display.h"

namespace vandrel {

class Game;

struct VortexLayer {
  const char* image;
  engine::BlendMode blend;
  double degreesPerFrame;
};
inline constexpr VortexLayer kVortexLayers[3] = {
    {"vortex/vortex1-multiply", engine::BlendMode::Multiply, 0.1},
    {"vortex/vortex2-screen", engine::BlendMode::Screen, 0.3},
    {"vortex/vortex3-screen", engine::BlendMode::Screen, 0.5},
};

// Draws the layers and the button in layer; the layers turn on every frame while owner
// lives. Returns the frame listener's id.
uint64_t drawGalaxy(Game& game, engine::Group* layer, engine::Owner owner);

}  // namespace vandrel
