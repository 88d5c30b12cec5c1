#pragma once
// The keyboard settings, scene `settings`: a hidden text field keeps the system keyboard up,
// and the player moves a bar with two arrows to the keyboard's top edge; the bar's lower
// edge is stored in `keybord_height` whenever an arrow is let go. Entered by name only; the
// save button and the top bar's menu button leave through the loader.
#include <memory>

#include "engine/services/native_controls.h"
#include "shell/main_scene.h"

namespace engine {
struct TouchEvent;
}

namespace vandrel::legacy {

class OlderTopBar;

// The bar's lower edge moves 3 units a frame while an arrow is held, between these (the
// lower limit is the screen's height less 200, 568 on the 768-unit content area).
inline constexpr double kBarTopLimit = 500, kBarBottomMargin = 200, kBarStep = 3;

class KeyboardSettingsScene final : public MainScene {
 public:
  explicit KeyboardSettingsScene(Game& game);
  ~KeyboardSettingsScene() override;

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;

  bool moveBar(double step, const engine::TouchEvent& e);
  void barMover();
  void showKB(const engine::TouchEvent& e);
  void placeBar(double lowerEdge);
  void leaveToMenu();

  std::unique_ptr<OlderTopBar> bar_;
  engine::NodeRef<engine::Image> strip_;
  engine::NodeRef<engine::Group> save_;
  double barY_ = kBarTopLimit;
  double movement_ = 0;
  engine::TextFieldId field_ = 0;
  uint64_t showKB_ = 0, barMover_ = 0;
};

}  // namespace vandrel::legacy
