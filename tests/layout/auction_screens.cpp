// The auction board, the auction and the unpacking, as the layout check opens them.
#include <gtest/gtest.h>

#include "auction/board_row.h"
#include "auction/container_generator.h"
#include "auction/game_scene.h"
#include "engine/harness/tree_query.h"
#include "engine/widgets/scroll_view.h"
#include "layout/screens.h"
#include "shell/scene_names.h"

namespace layout_check {

namespace {

using testing_support::GameRun;
namespace scenes = vandrel::scenes;

constexpr int kOrdinaryCity = 1, kOnlineCity = 5;
// Long enough for any offline auction to end once nobody raises.
constexpr int64_t kAuctionEndMs = 60000;
// The unpacking's flights and a box's spill are over by then.
constexpr int64_t kLandedMs = 600;

// The city's popup on the map and its visit button, as a player goes.
bool toBoard(GameRun& run, int city, const std::vector<std::pair<std::string, long long>>& settings = {}) {
  if (!steps::toWorldmap(run, settings) || !steps::tapNamed(run, "anchor" + std::to_string(city)) ||
      !steps::tapNamed(run, "visitButton"))
    return false;
  if (run.currentScene() != scenes::choose_container) return ADD_FAILURE() << "the board did not open", false;
  return true;
}

// The board's first row, the one on the screen whatever its size.
bool tapFirstRow(GameRun& run) {
  std::vector<engine::Node*> rows = engine::findAll(
      run.engine().display(), [](const engine::Node& n) { return n.name == "rowTouch"; }, true);
  if (rows.empty() || !engine::tapNode(run.engine(), rows.front())) return ADD_FAILURE() << "no row to tap", false;
  run.advance(steps::kSettleMs);
  return true;
}

// A lot of the ordinary city from the container generator, and the game scene entered with it
// as the board's row enters it; buyers 0 leaves the player alone at the auction.
bool enterAuction(GameRun& run, int64_t buyers) {
  if (!steps::toWorldmap(run)) return false;
  vandrel::auction::ContainerGenerator generator(run.game().db_storage_mem(), run.game().random(),
                                                 {.reputation = 1, .special_reputation = 3, .price = 1000});
  const vandrel::auction::GeneratedContainer lot = generator.generateItems(1);
  const vandrel::auction::RowRecord row{.hue = 200,
                                        .itemsPrice = lot.itemsPrice,
                                        .buyersAmount = buyers,
                                        .data = vandrel::auction::encodeObjectArray(lot.objectArray),
                                        .number = 1,
                                        .aucType = "bronze"};
  return steps::enterScene(run, scenes::game, vandrel::auction::gameSceneParams(row, "san-francisco"));
}

bool winAlone(GameRun& run) {
  return enterAuction(run, 0) && steps::tapNamed(run, "raiseButton") &&
         steps::waitForNamed(run, "openContainerButton", kAuctionEndMs);
}

bool insideOf(const engine::Node* n, const engine::Node* group) {
  for (; n; n = n->parent())
    if (n == group) return true;
  return false;
}

// Won and opened, every object tapped out of the container into the cells. A tap reaches the
// topmost object under it, so the taps go round until none is left.
bool unpacked(GameRun& run) {
  if (!winAlone(run) || !steps::tapNamed(run, "openContainerButton")) return false;
  auto* scene = dynamic_cast<vandrel::auction::GameScene*>(run.engine().scenes().find(scenes::game));
  if (!scene) return ADD_FAILURE() << "no auction scene", false;
  auto left = [&] {
    std::vector<engine::Image*> out;
    for (const vandrel::auction::ContainerObject& o : scene->objectArray())
      if (engine::Image* pic = o.objectLink.get(); pic && insideOf(pic, scene->containerGroup())) out.push_back(pic);
    return out;
  };
  for (int round = 0; round < 10 && !left().empty(); ++round) {
    for (engine::Image* pic : left()) {
      engine::tapNode(run.engine(), pic);
      run.advance(50);
    }
    run.advance(kLandedMs);
  }
  if (!left().empty()) return ADD_FAILURE() << left().size() << " objects are left in the container", false;
  return true;
}

// The first cell in sight: the list scrolls to follow the objects as they land, so that one
// holds an object.
bool openFirstCell(GameRun& run) {
  auto* list = dynamic_cast<engine::Container*>(engine::findByName(run.engine().display(), "sortingCells"));
  if (!list) return ADD_FAILURE() << "no cells", false;
  const engine::Bounds inSight = list->worldTransform().map(list->clipRect());
  for (engine::Node* cell : engine::findAll(
           run.engine().display(), [](const engine::Node& n) { return n.name == "ocenkaButton"; }, true)) {
    const engine::Bounds b = cell->contentBounds();
    if (!inSight.contains({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2})) continue;
    engine::tapNode(run.engine(), cell);
    run.advance(steps::kSettleMs);
    return true;
  }
  return ADD_FAILURE() << "no cell in sight", false;
}

}  // namespace

std::vector<Screen> auctionScreens() {
  return {
      {"auction board", [](GameRun& run) { return toBoard(run, kOrdinaryCity); }},
      {"auction board, online city", [](GameRun& run) { return toBoard(run, kOnlineCity); }},
      {"tutorial step 2, auction board",
       [](GameRun& run) { return toBoard(run, kOrdinaryCity, {{"tutorial_step", 2}}) && steps::tutorialShown(run, 2); }},
      {"lobby", [](GameRun& run) { return toBoard(run, kOnlineCity) && tapFirstRow(run); }},
      {"lobby, no relay",
       [](GameRun& run) {
         if (!toBoard(run, kOnlineCity)) return false;
         run.recordedTcp()->next().connectError = "connection refused";
         return tapFirstRow(run);
       }},
      {"auction, bidding",
       [](GameRun& run) {
         if (!toBoard(run, kOrdinaryCity) || !tapFirstRow(run)) return false;
         if (run.currentScene() != scenes::game) return ADD_FAILURE() << "the row did not open the auction", false;
         return steps::tapNamed(run, "raiseButton");
       }},
      {"auction won", [](GameRun& run) { return winAlone(run); }},
      {"auction lost",
       [](GameRun& run) { return enterAuction(run, 1) && steps::waitForNamed(run, "priceFigure", kAuctionEndMs); }},
      {"unpacking", [](GameRun& run) { return unpacked(run); }},
      {"unpacking, item popup", [](GameRun& run) { return unpacked(run) && openFirstCell(run); }},
      {"unpacking, expert revealing",
       [](GameRun& run) {
         run.game().setSetting("energy", 50);
         if (!unpacked(run) || !openFirstCell(run) || !steps::tapNamed(run, "appraiseButton")) return false;
         if (!run.tapText(run.game().translation()["estimate"])) return ADD_FAILURE() << "no appraisal", false;
         run.advance(1000);  // the ideal price is out, the offer not yet
         return true;
       }},
      {"unpacking, settlement",
       [](GameRun& run) { return unpacked(run) && steps::tapNamed(run, "sellAllButton"); }},
  };
}

}  // namespace layout_check
