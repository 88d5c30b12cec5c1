/*
 * Builds a city's board in short timed steps and turns a tap on a row into an opened auction.
 * Entry seeds the random generator, reads the city's figures, lays out the layers and leaves the
 * blocks and rows to timers, so the board goes on filling after enter has returned. The rows and
 * the container generator draw from the game's one random generator, so the order of calls decides
 * what the board shows. Without a city there is no board to build, and the methods that build or
 * tap rows rely on the city being there.
 */
#include "auction/choose_container_scene.h"

#include "auction/lobby.h"

#include "auction/board_view.h"
#include "auction/container_generator.h"
#include "engine/engine.h"
#include "engine/json/number_text.h"
#include "engine/widgets/scroll_view.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/screens/tutorial.h"
#include "shell/services/sounds.h"
#include "shell/ui/market.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/top_bar.h"

namespace vandrel::auction {

namespace {
// Blocks are built one after another, and each block's rows one by one after it.
constexpr int kBuildStepMs = 10;
// The step of the tutorial that this board shows, on the first city's board only.
constexpr int kTutorialCity = 1;
constexpr const char* kTutorialPlace = "san-francisco";

// The city's picture fills a screen wider than the art, keeping its shape.
void coverScreen(engine::Display& d, engine::Image* picture) {
  // A missing picture or one without a width is left alone, which also keeps the division below
  // from a zero width.
  if (picture->missing() || picture->width() <= 0) return;
  const double scale = d.contentWidth() / picture->width();
  // Both sides grow by the same factor: art 1000 wide on a content width of 2000 is doubled. At a
  // scale of 1 or less the picture keeps its own size.
  if (scale > 1) picture->setSize(picture->width() * scale, picture->height() * scale);
}
}  // namespace

ChooseContainerScene::ChooseContainerScene(Game& game)
    : MainScene(game, {.enteringEvent = "enteringChooseContainer", .killTimers = false}) {}

// Defaulted here because the header only declares TopBar, ContainerGenerator and Lobby, and the
// unique pointers need the full types to delete them.
ChooseContainerScene::~ChooseContainerScene() = default;

engine::AnalyticsParams ChooseContainerScene::enteringParams(
    const engine::SceneParams& params) const {
  return {{"city", engine::numberText(params.num("id"))}};
}

void ChooseContainerScene::enter(const engine::SceneParams& params) {
  Game& game = this->game();
  engine::Display& d = game.display();
  const int cityId = static_cast<int>(params.num("id"));

  BidderNames& names = game.names();
  // The choice is kept in the game's own names object, so it stays in force after this call for
  // whoever draws from namesBase next.
  names.namesBase = cityId == kGalaxyCityId ? names.namesBaseGalactic : names.namesBaseOrdinary;
  // Has to come before any row is drawn, and before the lobby below is made, which is handed the
  // owner id and entry time set here.
  seedAndIdentify();
  readDictionary(cityId);

  engine::Group* root = this->root();
  engine::Group* background = d.newGroup(root);
  engine::Group* scrollLayer = d.newGroup(root);
  engine::Group* interfaceLayer = d.newGroup(root);
  engine::Group* popupLayer = d.newGroup(root);
  interfaceLayer->name = "interfaceLayer";
  popupLayer->name = "popupLayer";
  popupLayer_ = popupLayer;
  // The lobby's relay client, not connected until a row is tapped.
  if (city_ && city_->isOnline())
    lobby_ = std::make_unique<Lobby>(game, popupLayer, LobbyIdentity{ownerId_, entryTime_, cityId});

  engine::ScrollView* scroll = engine::newScrollView(
      game.engine(), scrollLayer,
      {.x = d.contentWidth() / 2,
       .y = d.contentHeight() / 2,
       .width = d.contentWidth(),
       .height = d.contentHeight(),
       .horizontalScrollDisabled = true,
       .hideBackground = true});
  scroll->name = "boardScroll";
  // The reference can come back empty once the view is gone; buildBlock and buildRow run from
  // timers and test it before drawing.
  scroll_ = scroll;

  if (city_) {
    coverScreen(d, addPicture(d, background,
                              "images/goroda/" + city_->bg + d.screen().artSuffix() + ".jpg",
                              d.contentWidth() / 2, d.contentHeight() / 2));
    buildBoard();
  }
  bar_ = std::make_unique<TopBar>(game, root, TopBarVariant::auctionBoard(), scroll->content());

  // Above the scene, as on the world map: a step left open goes with the scene.
  engine::Group* tutorial = d.newGroup(nullptr);
  tutorial->name = "boardTutorial";
  tutorial_ = tutorial;
  if (cityId == kTutorialCity) showTutorial(game, *tutorial, kTutorialPlace);
}

void ChooseContainerScene::leave() {
  // The subscription ends with the board; nothing is sent.
  lobby_.reset();
  // This group was made without a parent, so it is not among the root's children and must be
  // removed by hand.
  if (auto* t = tutorial_.get()) t->removeSelf();
}

void ChooseContainerScene::seedAndIdentify() {
  Game& game = this->game();
  std::mt19937& random = game.random();
  // The count is cut to the 32 bits the seed takes, so it starts again from 0 after about 49.7
  // days of running.
  const auto sinceStart = static_cast<uint32_t>(game.engine().clock().millisSinceStart());
  random.seed(sinceStart);
  entryTime_ = game.engine().clock().epochSeconds();
  // The lobby's relay client is made here in the same order; its identity takes the first
  // draw after the generator is seeded again.
  random.seed(sinceStart);
  // The id comes from the same generator as the rows, so moving this call changes what the board
  // shows.
  ownerId_ = makeOwnerId(random);
}

void ChooseContainerScene::readDictionary(int cityId) {
  Game& game = this->game();
  engine::db::Database& dictionary = game.db_storage_dict();
  intuition_ = intuitionPoints(dictionary, game.getSetting("intuition").toInt());
  const int64_t luck = luckPoints(dictionary, game.getSetting("luck").toInt());
  city_ = readCity(dictionary, cityId);
  // From here on everything depends on the city's row. Without one the generator stays unset, and
  // enter skips buildBoard, so nothing asks for it.
  if (!city_) return;
  config_ = kindTable(*city_);
  rows_ = rowsPerBlock(cityId);
  ports_ = readPorts(dictionary, cityId);
  // The generator keeps references to its database and to the random generator, but the luck goes
  // in as a plain number, so a setting changed later does not reach this board.
  generator_ = std::make_unique<ContainerGenerator>(
      game.db_storage_mem(), game.random(),
      GenerationInputs{.reputation = city_->reputation,
                       .special_reputation = city_->special_reputation,
                       .price = city_->price,
                       .luck = luck});
}

int ChooseContainerScene::blockCount() const { return city_ && city_->isOnline() ? 1 : 3; }

// Blocks count from 0 and rows from 1. Row 2 of block 0 has config_[0] in an ordinary city but
// config_[1] online, where row numbers must therefore stay within the three kinds. The city must
// be set.
const AuctionKind& ChooseContainerScene::kindOf(int block, int number) const {
  return city_->isOnline() ? config_[number - 1] : config_[block];
}

void ChooseContainerScene::buildBoard() {
  Game& game = this->game();
  engine::ScrollView* scroll = scroll_.get();
  // The height follows from the block and row counts alone, so it can be set before anything is
  // drawn.
  scroll->setScrollSize(0, boardHeight(blockCount(), rows_));
  drawCityName(game, scroll->content(), city_->name(game.translation().lang()));
  // After the creation has finished, not within it.
  game.engine().timers().performWithDelay(root()->owner(), kBuildStepMs,
                                          [this](const engine::TimerEvent&) { buildBlock(0); });
}

void ChooseContainerScene::buildBlock(int block) {
  Game& game = this->game();
  engine::ScrollView* scroll = scroll_.get();
  if (!scroll) return;
  const bool online = city_->isOnline();
  // An online block mixes kinds, so no single one describes it: the heading takes its colour from
  // the third entry and its title from a key of its own.
  const AuctionKind& kind = config_[online ? 2 : block];
  const Translation& tr = game.translation();
  BlockView view{.title = tr[online ? "online_auction" : kind.titleKey],
                 .titleColor = kind.titleColor,
                 .energy = city_->energy};
  // With a city price of 1000 and a ratio of 2 the heading gets 2000. Online rows each have their
  // own ratio, so no common figure is set.
  if (!online) view.averagePrice = priceCap(city_->price, kind.ratio);
  drawBlock(game, scroll->content(), blockCentreY(block, rows_), view);

  engine::Timers& timers = game.engine().timers();
  const engine::Owner owner = root()->owner();
  // Delays count from this block's own heading. With three rows, the first block's are due at 10,
  // 20 and 30 ms, while the second block is due at 10 and its rows from 20 on, so the blocks fill
  // in overlapping.
  for (int number = 1; number <= rows_; ++number)
    timers.performWithDelay(owner, kBuildStepMs * number, [this, block, number](const engine::TimerEvent&) {
      buildRow(block, number);
    });
  if (block + 1 < blockCount())
    timers.performWithDelay(owner, kBuildStepMs,
                            [this, block](const engine::TimerEvent&) { buildBlock(block + 1); });
}

void ChooseContainerScene::buildRow(int block, int number) {
  Game& game = this->game();
  engine::ScrollView* scroll = scroll_.get();
  if (!scroll) return;
  std::mt19937& random = game.random();
  const AuctionKind& kind = kindOf(block, number);

  RowRecord row;
  row.number = number;
  row.aucType = kind.aucType;
  // The draws follow a fixed order: hue, bidders, container, estimate, port. Adding or moving one
  // shifts the draws after it, in later rows too.
  row.hue = drawHue(random);
  row.buyersAmount = city_->isOnline() ? city_->onlinePlayers[number - 1] : drawBidders(random);
  const GeneratedContainer container = generator_->generateItems(kind.ratio);
  row.itemsPrice = container.itemsPrice;
  row.data = encodeObjectArray(container.objectArray);

  RowView view{.background = kind.rowBackground,
               .hue = row.hue,
               .buyers = row.buyersAmount,
               .weight = container.itemsWeight};
  // The view gets only this estimate; the exact price stays in the row record that the tap passes
  // on.
  view.estimate = drawEstimate(random, row.itemsPrice, intuition_);
  if (!ports_.empty())
    view.port = ports_[static_cast<size_t>(drawUniform(random, 0, static_cast<int64_t>(ports_.size()) - 1))]
                    .name(game.translation().lang());

  engine::Rect* touch = drawRow(game, scroll->content(), rowCentreY(block, number, rows_), view,
                                std::string("row-") + kind.aucType + "-" + std::to_string(number));
  engine::Input& input = game.engine().input();
  // Only a touch that began on the row counts when it ends here; one that the scroll view
  // took over is cancelled first and charges nothing.
  auto pressed = std::make_shared<bool>(false);
  // The listener outlives this call, so it holds its own copy of the row. The flag is shared
  // through a pointer because a lambda that is not mutable cannot change a bool captured by value.
  touch->addTouchListener([this, touch, &input, pressed, row](const engine::TouchEvent& e) {
    switch (e.phase) {
      case engine::TouchPhase::Began:
        *pressed = true;
        input.setFocus(touch, e.id);
        break;
      case engine::TouchPhase::Ended:
        if (*pressed) tapRow(row);
        *pressed = false;
        break;
      case engine::TouchPhase::Cancelled:
        *pressed = false;
        break;
      case engine::TouchPhase::Moved:
        break;
    }
    return true;
  });
}

void ChooseContainerScene::tapRow(const RowRecord& row) {
  Game& game = this->game();
  game.sounds().soundButtons();
  const int64_t energy = game.getSetting("energy").toInt();
  // Having exactly the city's energy is enough. With 3 against a cost of 5 the popup is shown and
  // nothing is taken.
  if (energy < city_->energy) {
    if (auto* layer = popupLayer_.get()) game.market().noMoney(kNoEnergy, layer);
    return;
  }
  // Paid before the auction opens, for online and ordinary cities alike: 12 against a cost of 5
  // leaves 7.
  game.setSetting("energy", energy - city_->energy);
  engine::SceneParams params = gameSceneParams(row, city_->bg);
  if (city_->isOnline()) {
    if (lobby_) lobby_->enterLobby(row, city_->bg);
    return;
  }
  game.engine().scenes().gotoScene(scenes::game, std::move(params));
}

}  // namespace vandrel::auction
