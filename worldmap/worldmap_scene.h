#pragma once
// The world map, scene `worldmap`: the hub every screen returns to. Built afresh on every
// entry and removed on every hide.
#include <memory>

#include "shell/main_scene.h"

namespace vandrel {

class Game;
class TopBar;
class SoundSwitch;

class WorldmapScene final : public MainScene {
 public:
  explicit WorldmapScene(Game& game);
  ~WorldmapScene() override;

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;

  engine::NodeRef<engine::Group> tutorial_;
  std::unique_ptr<TopBar> bar_;
  std::shared_ptr<SoundSwitch> soundSwitch_;
  uint64_t vortexListener_ = 0;
};

}  // namespace vandrel
