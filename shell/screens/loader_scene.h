#pragma once
// A pass-through scene: entered with the name of a target scene in `script`, it discards the
// main scenes so the target is built afresh, then goes on to the target with the same
// parameters. It shows nothing of its own.
#include <memory>

#include "engine/engine.h"

namespace vandrel {

class LoaderScene final : public engine::Scene {
 public:
  explicit LoaderScene(engine::Engine& eng) : eng_(eng) {}
  void create(const engine::SceneParams& params) override;
  void hide() override;

 private:
  engine::Engine& eng_;
};

}  // namespace vandrel
