#include "auction/game_scene.h"

#include <algorithm>

#include "auction/auction_modules.h"
#include "auction/container_generator.h"
#include "auction/container_grid.h"
#include "auction/ebay_module.h"
#include "auction/ebay_network_module.h"
#include "auction/room_gateway.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/ui/hue_filter.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::auction {

namespace {
// The container stands in the left part of the screen, which the bid panel and the bid rows
// leave free: centred in what they leave, but never closer to the left edge than half its
// scaled width. It stands between the top bar and the buttons' top (570 units high once
// scaled), so on narrow screens the pass button does not cover its corner.
constexpr double kPanelSpace = 720;
constexpr double kContainerLeastX = 285;
constexpr double kContainerY = 365;
// The floor the container stands on, in the container group: under its lower half, wider,
// and ending where the container ends (380 below its centre), so that on a narrow screen the
// buttons under it stand clear of the floor too.
constexpr double kFloorY = 230;
constexpr const char* kContainerPicture = "images/cont-empty@2x.png";
constexpr const char* kFloorPicture = "images/wood-floor@2x.png";
}  // namespace

GameSceneParams readGameSceneParams(const engine::SceneParams& params) {
  GameSceneParams p;
  p.online = params.num("online") == 1;
  p.data = params.str("data");
  p.hue = params.num("hue");
  p.itemsPrice = static_cast<int64_t>(params.num("itemsPrice"));
  p.buyersAmount = static_cast<int64_t>(params.num("buyersAmount"));
  p.aucType = params.str("aucType");
  p.portBG = params.str("portBG");
  p.room = params.str("room");
  p.yourName = params.str("yourName");
  return p;
}

GameScene::GameScene(Game& game, AuctionModules& modules)
    : MainScene(game, {.enteringEvent = "enteringGame"}), modules_(modules) {}

GameScene::~GameScene() = default;

engine::AnalyticsParams GameScene::enteringParams(const engine::SceneParams& params) const {
  const GameSceneParams p = readGameSceneParams(params);
  return {{"city", p.portBG}, {"online", p.online ? "1" : "0"}};
}

void GameScene::enter(const engine::SceneParams& params) {
  Game& game = this->game();
  engine::Display& d = game.display();
  const GameSceneParams p = readGameSceneParams(params);
  engine::Group* root = this->root();
  root->name = "localGroup";

  if (p.online) {
    EbayNetworkModule& online = modules_.ebayNetworkModule();
    online.roomID = 0;
    online.updateName(p.yourName);
    engine_ = network_ = &online;
    room_ = p.room;
    suspendListener_ = game.engine().input().addSystemListener(
        root->owner(), [this](const engine::SystemEvent& e) { onSystemEvent(e); });
    // The other players bid on: the screen stays on.
    if (game.platform().native) game.platform().native->setIdleTimerEnabled(false);
    requestRoom();
  } else {
    EbayModule& offline = modules_.ebayModule();
    offline.aucType = p.aucType;
    engine_ = &offline;
  }

  engine::Group* background = d.newGroup(root);
  engine::Group* container = d.newGroup(root);
  engine::Group* layer = d.newGroup(root);
  background->name = "backgroundLayer";
  container->name = "containerGroup";
  layer->name = "eBayLayer";
  container_ = container;
  engineLayer_ = layer;

  const double w = d.contentWidth();
  addBackdrop(d, background, "images/goroda/" + p.portBG + d.screen().artSuffix() + ".jpg");
  container->x = std::max(kContainerLeastX, (w - kPanelSpace) / 2);
  container->y = kContainerY;
  drawContainer(container, p.hue);

  // Online the auction starts when the room's record has come; until then the screen shows
  // the container alone, already at the size it has in the auction.
  if (!p.online) {
    startAuction(decodeObjectArray(p.data), p.buyersAmount, p.itemsPrice);
    return;
  }
  container->xScale = container->yScale = kContainerScale;
}

void GameScene::requestRoom() {
  const bool posted = postGameGateway(game(), {{"action", "getRoom"}, {"room", room_}}, root()->owner(),
                                      [this](const engine::HttpReply& r) { roomReply(r); }, Resend::Allowed);
  if (!posted) game().engine().console().line("game: no network to fetch the room from");
}

void GameScene::roomReply(const engine::HttpReply& reply) {
  engine::Console& console = game().engine().console();
  if (reply.networkError) {
    console.line("game: the room's record did not come: " + reply.error);
    return;
  }
  const std::optional<RoomRecord> record = readRoomRecord(reply.body);
  if (!record) {
    console.line("game: no room under this key (" + gatewayReplyText(reply) + "); the auction does not start");
    return;
  }
  if (started_ || !network_) return;
  network_->roomID = record->id;
  network_->hubSubscribe(room_);
  // Another player's game stored the room's objects: each keeps to an item's ranges or is left
  // out.
  std::optional<RangedObjects> read = decodeObjectArrayInRanges(record->data);
  std::optional<std::vector<ItemMeta>> objects;
  if (read) objects = std::move(read->objects);
  if (read && read->leftOut > 0)
    console.line("game: " + std::to_string(read->leftOut) +
                 " objects of the room are outside an item's ranges and left out (the first: " +
                 read->firstLeftOut + ")");
  // A room has no computer bidders and no value of its own.
  startAuction(std::move(objects), 0, 0);
}

void GameScene::onSystemEvent(const engine::SystemEvent& e) {
  // The start event is swallowed, and the others pass; only a suspend acts.
  if (e.type != engine::SystemEventType::ApplicationSuspend) return;
  Game& game = this->game();
  game.engine().input().removeSystemListener(suspendListener_);
  suspendListener_ = 0;
  if (game.platform().native) game.platform().native->setIdleTimerEnabled(true);
  game.killTimers();
  if (network_) network_->unsubscribe();
  game.engine().scenes().gotoScene(scenes::worldmap);
}

void GameScene::drawContainer(engine::Group* container, double hue) {
  engine::Display& d = game().display();
  addPicture(d, container, kFloorPicture, 0, kFloorY)->name = "floor";
  engine::Image* empty = addPicture(d, container, kContainerPicture, 0, 0);
  empty->name = "containerPicture";
  setHueTint(*empty, hue, game().platform().system->architecture());
}

void GameScene::startAuction(std::optional<std::vector<ItemMeta>> objects, int64_t buyersAmount,
                             int64_t itemsPrice) {
  objects_->clear();
  if (objects) {
    for (ItemMeta& meta : *objects) objects_->push_back({std::move(meta), {}});
  } else {
    game().engine().console().line("game: the container's objects do not decode; it stands empty");
  }
  layOut();
  started_ = true;
  if (engine_) engine_->init({root(), engineLayer_.get(), container_.get()}, objects_, buyersAmount, itemsPrice);
  if (engine::Group* c = container_.get()) c->xScale = c->yScale = kContainerScale;
}

void GameScene::layOut() {
  engine::Group* container = container_.get();
  engine::Display& d = game().display();
  ObjectArray placed;
  std::vector<int> stackKeys;
  for (ContainerObject& object : *objects_) {
    const std::optional<ObjectPlacement> at = placeObject(object.meta);
    if (!at) {
      game().engine().console().line("game: object " + std::to_string(object.meta.id) +
                                     " has no place in the grid (position " +
                                     object.meta.position.value_or("none") + "); left out");
      continue;
    }
    engine::Image* picture = addPicture(d, container, at->imageFile, at->x, at->y);
    picture->name = "containerObject";
    picture->anchorX = at->anchorX;
    picture->anchorY = at->anchorY;
    picture->xScale = at->xScale;
    picture->yScale = at->yScale;
    object.meta.imageFile = at->imageFile;
    object.objectLink = picture;
    stackKeys.push_back(at->stackKey);
    placed.push_back(std::move(object));
  }
  *objects_ = std::move(placed);
  for (size_t i : stackingOrder(stackKeys))
    if (engine::Image* picture = (*objects_)[i].objectLink.get()) picture->toFront();
}

void GameScene::leave() {
  game().killTimers();
  if (engine_) engine_->leave();
  game().engine().input().removeSystemListener(suspendListener_);
}

}  // namespace vandrel::auction
