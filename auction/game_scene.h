#pragma once
// The scene `game`: one auction. It draws the city's background, the empty container tinted
// by the lot's hue on its floor and the container's objects on the perspective grid, and
// hands the laid-out objects to a bidding engine, which builds the rest of the auction screen
// in the engine layer.
//
// Entered from the auction board (offline) with `data` (the container's objects as JSON
// text), `hue`, `itemsPrice`, `buyersAmount` (absent: 0), `aucType` and `portBG`; the lobby's
// entry (`online` = 1, `room`, `hue`, `portBG`, `yourName`) starts its auction when the room's
// record arrives, through startAuction like the offline one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "auction/auction_engine.h"
#include "shell/main_scene.h"

namespace vandrel::auction {

class AuctionModules;

// The game scene's parameters as the scene reads them.
struct GameSceneParams {
  bool online = false;
  std::string data;
  double hue = 0;
  int64_t itemsPrice = 0;
  int64_t buyersAmount = 0;
  std::string aucType;
  std::string portBG;
  std::string room;
  std::string yourName;
};
GameSceneParams readGameSceneParams(const engine::SceneParams& params);

class GameScene final : public MainScene {
 public:
  static constexpr double kContainerScale = 0.75;

  GameScene(Game& game, AuctionModules& modules);
  ~GameScene() override;

  // `ebayModule` of this entry: the engine that runs its auction (null online, for now).
  AuctionEngine* auctionEngine() const { return engine_; }
  // `objectArray`: the laid-out objects, each with its picture.
  const ObjectArray& objectArray() const { return *objects_; }
  engine::Group* containerGroup() const { return container_.get(); }

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;
  engine::AnalyticsParams enteringParams(const engine::SceneParams& params) const override;

  void drawContainer(engine::Group* background, double hue);
  // Decodes the objects, lays them out, starts the engine and scales the container down.
  void startAuction(std::string_view containerJson, int64_t buyersAmount, int64_t itemsPrice);
  void layOut();

  AuctionModules& modules_;
  AuctionEngine* engine_ = nullptr;
  engine::NodeRef<engine::Group> container_, engineLayer_;
  std::shared_ptr<ObjectArray> objects_ = std::make_shared<ObjectArray>();
};

}  // namespace vandrel::auction
