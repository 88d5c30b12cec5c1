// The warehouse, its collections and its item popups, as the layout check opens them.
#include <gtest/gtest.h>

#include "engine/harness/tree_query.h"
#include "engine/widgets/scroll_view.h"
#include "layout/screens.h"
#include "shell/scene_names.h"
#include "shell/services/item.h"
#include "shell/services/warehouse_rows.h"

namespace layout_check {

namespace {

using testing_support::GameRun;

// The last collection, "Alien finds", of six items.
constexpr int64_t kCollection = 7;
constexpr int64_t kCollectionItems[] = {284, 286};

// Dictionary items as an auction stores them, with a durability each.
bool storeItems(GameRun& run, const std::string& where, int64_t limit) {
  auto st = run.game().db_storage_dict().prepare(std::string("SELECT ") + vandrel::kItemRecordColumns +
                                                 " FROM items WHERE " + where + " LIMIT ?1");
  st.bind(1, limit);
  int64_t stored = 0;
  while (st.step() == engine::db::Statement::Step::Row) {
    const vandrel::ItemRecord record = vandrel::readItemRecord(st);
    vandrel::ItemMeta m = vandrel::metaOf(record);
    m.durability = 3 + stored % 7;  // every condition band, none whole: each can be repaired
    m.position = "11";
    m.imageFile = vandrel::itemImagePath(record, m.position);
    if (!run.game().warehouse().insert(m)) return ADD_FAILURE() << "item " << m.id << " not stored", false;
    ++stored;
  }
  return stored > 0;
}

// General storage with the items of the longest names, and two of the last collection.
bool toWarehouse(GameRun& run, long long tutorialStep = -1) {
  if (!steps::toWorldmap(run, {{"energy", 50}, {"tutorial_step", tutorialStep}})) return false;
  if (!storeItems(run, "category = 0 AND located_only_in_box = 0 ORDER BY length(name) DESC", 14)) return false;
  std::string ids;
  for (int64_t id : kCollectionItems) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  if (!storeItems(run, "id IN (" + ids + ")", 2)) return false;
  return steps::enterScene(run, vandrel::scenes::warehouse);
}

// The profile column's tabs follow the categories' order, so the collection's is the last.
bool chooseCollection(GameRun& run) {
  auto* view = dynamic_cast<engine::ScrollView*>(engine::findByName(run.engine().display(), "warehouseScrollProfile"));
  std::vector<engine::Node*> tabs = engine::findAll(
      run.engine().display(), [](const engine::Node& n) { return n.name == "warehouseTab"; }, true);
  if (!view || tabs.size() != kCollection + 1) return ADD_FAILURE() << "no tab of collection " << kCollection, false;
  // Scrolled so that the tab stands in the column's middle, as a player drags it.
  view->setScrollPosition(0, 0);
  const double y = tabs.back()->contentBounds().yMin;
  view->setScrollPosition(0, -(y - run.engine().display().contentHeight() / 2));
  run.advance(20);
  return steps::tapNamed(run, "warehouseTab");
}

// The first tile of the grid, which is on the screen whatever its size.
bool openItem(GameRun& run) {
  std::vector<engine::Node*> items = engine::findAll(run.engine().display(), [](const engine::Node& n) {
    const std::string* p = engine::imagePathOf(n);
    return p && p->find("objects/") != std::string::npos;
  });
  if (items.empty() || !engine::tapNode(run.engine(), items.front())) return ADD_FAILURE() << "no item to tap", false;
  run.advance(steps::kSettleMs);
  return true;
}

// The first tile repaired in its popup, the repair's reveal run its course.
bool repaired(GameRun& run) {
  if (!openItem(run) || !steps::tapTextOf(run, "repair")) return false;
  return steps::tapTextOf(run, "repair_for") && (run.advance(2000), true);
}

}  // namespace

std::vector<Screen> warehouseScreens() {
  return {
      {"warehouse", [](GameRun& run) { return toWarehouse(run); }},
      {"warehouse, collection", [](GameRun& run) { return toWarehouse(run) && chooseCollection(run); }},
      {"warehouse, item popup", [](GameRun& run) { return toWarehouse(run) && openItem(run); }},
      {"warehouse, repaired", [](GameRun& run) { return toWarehouse(run) && repaired(run); }},
      // The tutorial's steps of the warehouse: on entry, after a sale from the item popup and
      // after a repaired item's sale.
      {"tutorial step 4, warehouse", [](GameRun& run) { return toWarehouse(run, 4) && steps::tutorialShown(run, 4); }},
      {"tutorial step 5, warehouse after a sale",
       [](GameRun& run) { return toWarehouse(run, 5) && openItem(run) && steps::tapTextOf(run, "sell_for") &&
                steps::tutorialShown(run, 5);
       }},
      {"tutorial step 6, warehouse after a repaired item's sale",
       [](GameRun& run) { return toWarehouse(run, 6) && repaired(run) && steps::tapTextOf(run, "sell_for") &&
                steps::tutorialShown(run, 6);
       }},
  };
}

}  // namespace layout_check
