#pragma once
// The menu: a plain background whose only way out is the back key; on the desktop, where that
// key sends the window to the background, the game coming back goes on to the world map.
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
