#pragma once
// The scene `game`: one auction. It draws the city's background, the empty container tinted
// by the lot's hue on its floor and the container's objects on the perspective grid, and
// hands the laid-out objects to a bidding engine, which builds the rest of the auction screen
// in the engine layer.
//
// Entered from the auction board (offline) with `data` (the container's objects as JSON
// text), `hue`, `itemsPrice`, `buyersAmount` (absent: 0), `aucType` and `portBG`; the lobby's
// entry (`online` = 1, `room`, `hue`, `portBG`, `yourName`) fetches the room's record from the
// game gateway (`getRoom`) and starts its auction when the record arrives; until then, or for
// good when no room comes, the screen has no auction controls while the back key and a suspend
// still lead away. An online auction keeps the screen on, and a suspend leaves the room for the
// world map.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auction/auction_engine.h"
#include "shell/main_scene.h"

namespace engine {
struct HttpReply;
struct SystemEvent;
}  // namespace engine

namespace vandrel::auction {

class AuctionModules;
class EbayNetworkModule;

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

  // `ebayModule` of this entry: the engine that runs its auction.
  AuctionEngine* auctionEngine() const { return engine_; }
  // Online: whether the auction has started (the room's record came).
  bool auctionStarted() const { return started_; }
  // `objectArray`: the laid-out objects, each with its picture.
  const ObjectArray& objectArray() const { return *objects_; }
  engine::Group* containerGroup() const { return container_.get(); }

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;
  engine::AnalyticsParams enteringParams(const engine::SceneParams& params) const override;

  void drawContainer(engine::Group* background, double hue);
  // `getRoom`, and its reply.
  void requestRoom();
  void roomReply(const engine::HttpReply& reply);
  // The suspend listener of an online auction.
  void onSystemEvent(const engine::SystemEvent& e);
  // Lays the objects out, starts the engine and scales the container down; without objects (a
  // list that does not decode) the container stands empty.
  void startAuction(std::optional<std::vector<ItemMeta>> objects, int64_t buyersAmount,
                    int64_t itemsPrice);
  void layOut();

  AuctionModules& modules_;
  AuctionEngine* engine_ = nullptr;
  EbayNetworkModule* network_ = nullptr;  // the same engine, online
  std::string room_;
  uint64_t suspendListener_ = 0;
  bool started_ = false;
  engine::NodeRef<engine::Group> container_, engineLayer_;
  std::shared_ptr<ObjectArray> objects_ = std::make_shared<ObjectArray>();
};

}  // namespace vandrel::auction
