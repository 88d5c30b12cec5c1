#pragma once
// The menu: a plain background whose only way out is the back key.
#include "engine/engine.h"
#include "shell/screens/back_key.h"

namespace vandrel {

class MenuScene final : public engine::Scene {
 public:
  MenuScene(engine::Engine& eng, const int& location) : eng_(eng), backKey_(eng, location) {}
  void create(const engine::SceneParams& params) override;
  void hide() override;

 private:
  engine::Engine& eng_;
  BackKey backKey_;
  engine::NodeRef<engine::Group> root_;
};

}  // namespace vandrel
