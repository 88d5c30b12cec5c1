/*
 * Prepares the warehouse for the scene tests and acts on it as a player would. Tests store rows
 * first and then call enter, which opens the scene on them. The tab and grid helpers work through
 * the scroll views and input, so they need an entered scene and return false when they don't find
 * their view.
 */
#include "tests/warehouse/warehouse_run.h"

#include "engine/widgets/scroll_view.h"
#include "shell/scene_names.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel::warehouse {

void WarehouseRun::SetUp() {
  SceneFixture::SetUp();
  // A fatal failure in the base SetUp returns only from that function, so it has to be checked
  // before game() is used.
  if (HasFatalFailure()) return;
  game().db_storage().exec("DELETE FROM warehouse");
}

ItemMeta WarehouseRun::item(int64_t id, int64_t price, int64_t durability, int64_t amount) {
  ItemMeta m;
  m.id = id;
  m.name = "item" + std::to_string(id);
  m.w = 1;
  m.h = 1;
  m.img = "akkordeon";
  m.price = price;
  m.durability = durability;
  m.item_amount = amount;
  m.position = "11";
  m.imageFile = "images/objects/akkordeon-r-1x1@2x.png";
  return m;
}

ItemMeta WarehouseRun::dictionaryItem(int64_t id, int64_t durability) {
  auto st = game().db_storage_dict().prepare(std::string("SELECT ") + kItemRecordColumns + " FROM items WHERE id = ?1");
  st.bind(1, id);
  EXPECT_EQ(st.step(), engine::db::Statement::Step::Row) << id;
  ItemMeta m = metaOf(readItemRecord(st));
  m.durability = durability;
  m.imageFile = itemImagePath(m, std::nullopt);
  return m;
}

// A failed insert gives -1 in place of a row id.
int64_t WarehouseRun::store(const ItemMeta& m) { return game().warehouse().insert(m).value_or(-1); }

int64_t WarehouseRun::rows(int64_t category) {
  return static_cast<int64_t>(game().warehouse().rowsOf(category).size());
}

void WarehouseRun::enter(const std::string& scroll) {
  engine::SceneParams p;
  if (!scroll.empty()) p.set("scroll", scroll);
  eng().scenes().gotoScene(scenes::warehouse, p);
  advance(100);
}

bool WarehouseRun::chooseTab(const std::string& name) {
  auto* view = dynamic_cast<engine::ScrollView*>(named("warehouseScrollProfile"));
  engine::Node* tab = findText(name);
  if (!view || !tab) return false;
  // The tab is measured with the column scrolled to its start; otherwise the old offset would
  // enter into y. A tab found at 900 then gets the scroll position -500, which puts it at 400, in
  // reach of a tap.
  view->setScrollPosition(0, 0);
  const double y = tab->localToContent({0, 0}).y;
  view->setScrollPosition(0, -(y - 400));
  advance(20);
  return run().tapText(name);
}

bool WarehouseRun::dragGrid(double dy) {
  auto* view = dynamic_cast<engine::ScrollView*>(named("warehouseScrollLocal"));
  if (!view) return false;
  const engine::Bounds box = view->worldTransform().map(view->localShape());
  // The finger goes down 40 above the lower edge, leaving the height of the view for the pull
  // upwards.
  const double x = (box.xMin + box.xMax) / 2, from = box.yMax - 40;
  constexpr double kStep = 40;
  eng().input().touch(engine::TouchPhase::Began, x, from);
  double y = from;
  // Whole steps only: 400 makes ten moves, while 50 would make two and drag 80.
  for (double moved = 0; moved < dy; moved += kStep) {
    y -= kStep;
    eng().input().touch(engine::TouchPhase::Moved, x, y);
    advance(17);
  }
  advance(200);
  eng().input().touch(engine::TouchPhase::Ended, x, y);
  advance(300);  // pulled past an end, it springs back
  return true;
}

}  // namespace vandrel::warehouse
