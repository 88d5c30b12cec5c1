#pragma once
// The menu: a plain background whose only way out is the back key.
#include "shell/main_scene.h"

namespace vandrel {

class MenuScene final : public MainScene {
 public:
  // Entered through the loader, whose hide discards it; it keeps the shared timers.
  explicit MenuScene(Game& game) : MainScene(game, {.killTimers = false, .discardLoader = false}) {}

 private:
  void enter(const engine::SceneParams& params) override;
};

}  // namespace vandrel
