#pragma once
// The world map, scene `worldmap`: the hub every screen returns to. Built afresh on every
// entry and removed on every hide.
#include <memory>

#include "engine/scene/scene.h"
#include "shell/screens/back_key.h"

namespace vandrel {

class Game;
class TopBar;
class SoundSwitch;

class WorldmapScene final : public engine::Scene {
 public:
  explicit WorldmapScene(Game& game);
  ~WorldmapScene() override;

  void create(const engine::SceneParams& params) override;
  void hide() override;

 private:
  Game& game_;
  BackKey backKey_;
  engine::NodeRef<engine::Group> root_, tutorial_;
  std::unique_ptr<TopBar> bar_;
  std::shared_ptr<SoundSwitch> soundSwitch_;
  uint64_t vortexListener_ = 0;
};

}  // namespace vandrel
