#pragma once
// The intro `show_logo`: two logos fade in over a dark screen, fade out again, and the world
// map opens 5010 ms after the start, with the music.
#include "engine/engine.h"
#include "shell/services/sounds.h"

namespace vandrel {

class Intro {
 public:
  static constexpr int kFadeOutAtMs = 4010;
  static constexpr int kWorldmapAtMs = 5010;

  Intro(engine::Engine& eng, Sounds& sounds) : eng_(eng), sounds_(sounds) {}
  // Plays once; the objects it makes stay on the stage, transparent, taking no touches.
  void showLogo();

 private:
  engine::Engine& eng_;
  Sounds& sounds_;
  engine::Lifetime life_;
};

}  // namespace vandrel
