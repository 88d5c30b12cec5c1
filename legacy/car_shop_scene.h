#pragma once
// The car shop, scene `shop`: the sixteen premium cars in a 4 x 4 grid. Every one is the
// player's; a touch makes it the chosen car, marks it, stores it in `selected_car` and
// reports it to the leaderboard gateway. Entered by name, or by the older top bar's energy
// field before the refill is due; its menu button leaves through the loader.
#include <array>
#include <memory>

#include "shell/main_scene.h"

namespace engine {
struct TouchEvent;
}

namespace vandrel::legacy {

class OlderTopBar;

inline constexpr int kPremiumCarCount = 16;

class CarShopScene final : public MainScene {
 public:
  explicit CarShopScene(Game& game);
  ~CarShopScene() override;

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;

  void createCenter(engine::Group* layer, engine::Group* front);
  bool buyCarListener(int car, const engine::TouchEvent& e);
  void markChosen(int car);

  std::unique_ptr<OlderTopBar> bar_;
  std::array<engine::NodeRef<engine::Image>, kPremiumCarCount + 1> highlights_;  // by car number
  engine::NodeRef<engine::Group> chosen_;
};

}  // namespace vandrel::legacy
