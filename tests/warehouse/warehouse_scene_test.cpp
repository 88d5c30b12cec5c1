/*
 * Runs the warehouse scene inside a started game and checks both what it shows and what it writes.
 * The usual path is to store rows and settings, enter the scene, tap by text or picture, let time
 * advance, and then read the display, the settings and the warehouse table. Settings and rows come
 * before enter, because the scene takes its counts and tiles from them at entry. Several tests
 * change the database behind an open popup to see that no money or energy moves for a row that can
 * no longer be acted on.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/harness/tree_query.h"
#include "engine/widgets/scroll_view.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/warehouse_rows.h"
#include "warehouse/storage_grid.h"
#include "warehouse/warehouse_scene.h"
#include "warehouse/warehouse_layout.h"
#include "tests/warehouse/warehouse_run.h"
#include "warehouse/storage_grid.h"
#include "warehouse/warehouse_scene.h"

namespace vandrel::warehouse {
namespace {

// Shares its name with the scene's class. Inside this unnamed namespace the plain name means the
// fixture, so the tests write vandrel::warehouse::WarehouseScene in full when they cast to the
// scene.
class WarehouseScene : public WarehouseRun {};

TEST_F(WarehouseScene, EntryLogsTheEventAndShowsStatisticsAndLevels) {
  game().setSetting("games", 8);
  game().setSetting("wins", 1);
  enter();
  EXPECT_EQ(run().currentScene(), scenes::warehouse);
  EXPECT_EQ(run().analytics().eventNames().back(), "enteringWarehouse");
  EXPECT_TRUE(shows("1/13%"));
  EXPECT_TRUE(shows("7/87%"));
  EXPECT_TRUE(shows("0/60"));
  // The player stands at the top level: both panels name it and show its cost.
  EXPECT_TRUE(shows("INTUITION: Clairvoyant") || shows("Intuition: Clairvoyant")) << "level name";
  EXPECT_TRUE(shows("20000"));
}

TEST_F(WarehouseScene, ALevelPastItsTableIsResetToOne) {
  game().setSetting("luck", 99);
  enter();
  // The reset reaches the stored setting, not just the panel.
  EXPECT_EQ(stored("luck"), 1);
}

TEST_F(WarehouseScene, TwoRowsOfOneItemShareATileAndCountTwice) {
  const int64_t first = store(item(5, 10, 4));
  const int64_t second = store(item(5, 10, 4));
  ItemMeta other = item(6, 10, 4);
  // A picture of its own lets this tile be counted apart from the shared one.
  other.img = "akkumulyator";
  store(other);
  enter();
  // The counter goes by rows, not tiles: three rows stand behind two tiles.
  EXPECT_TRUE(shows("3/60"));
  EXPECT_EQ(countImages("objects/akkordeon"), 1);
  EXPECT_EQ(countImages("objects/akkumulyator"), 1);

  ASSERT_TRUE(run().tapImage("objects/akkordeon"));
  advance(50);
  const int64_t balance = stored("balance");
  ASSERT_TRUE(run().tapText("3"));  // the sale value on the sell button
  advance(50);
  EXPECT_EQ(stored("balance"), balance + 3);
  EXPECT_TRUE(shows("2/60"));
  EXPECT_EQ(countImages("objects/akkordeon"), 1) << "the tile now acts on the other row";
  // The sale took the row stored first; the second one remains and keeps the tile alive.
  const auto left = game().warehouse().rowsOf(0);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_NE(left[0].id, first);
  EXPECT_TRUE(left[0].id == second || left[1].id == second);
}

TEST_F(WarehouseScene, RowsThatFailTheirHashOrDoNotDecodeAreNotShown) {
  store(item(5, 10, 4));
  const int64_t tampered = store(item(6, 10, 4));
  // Changes the price but leaves the stored hash as it was, so the row no longer verifies and
  // drops out of both the tiles and the count.
  game().db_storage().exec("UPDATE warehouse SET meta = replace(meta, '\"price\":10', '\"price\":9999') WHERE id = " +
                           std::to_string(tampered));
  const std::string junk = "{not json";
  auto st = game().db_storage().prepare("INSERT INTO warehouse (meta, hash, category, item_id) VALUES (?1, ?2, 0, 7)");
  // The hash is computed over the junk itself, so this row passes verification and fails only at
  // decoding.
  st.bind(1, junk).bind(2, game().integrity().warehouseHash(junk));
  ASSERT_TRUE(st.run());
  enter();
  EXPECT_EQ(countImages("objects/akkordeon"), 1);
  EXPECT_TRUE(shows("2/60"));  // the undecodable row verifies, so it counts
  EXPECT_EQ(consoleLinesContaining("does not decode"), 1);
}

// Follows one item of price 10 and durability 4 through the popup: it sells for 3 as it is, costs
// 2 energy to repair, and sells for 12 afterwards. The balance must therefore rise by 12 and the
// energy fall from 30 to 28, each exactly once.
TEST_F(WarehouseScene, RepairPricesRevealsRewritesAndSellsAtTheNewValue) {
  const int64_t id = store(item(5, 10, 4));
  game().setSetting("energy", 30);
  enter();
  ASSERT_TRUE(run().tapImage("objects/akkordeon"));
  advance(50);
  EXPECT_TRUE(shows("3"));
  ASSERT_TRUE(run().tapText("REPAIR"));
  advance(50);
  EXPECT_TRUE(shows("4/10"));
  EXPECT_TRUE(shows("12"));  // the value after a repair
  EXPECT_TRUE(shows("2"));   // the repair price
  // The sell button does nothing before the repair.
  const int64_t balance = stored("balance");
  ASSERT_TRUE(run().tapText("SELL FOR"));
  advance(50);
  EXPECT_EQ(stored("balance"), balance);

  ASSERT_TRUE(run().tapText("REPAIR FOR"));
  EXPECT_EQ(stored("energy"), 28);
  // The row is already rewritten and hashed anew at the tap, before the reveal has played, so
  // leaving midway would not lose a paid repair.
  const auto row = game().warehouse().rowsOf(0).at(0);
  EXPECT_TRUE(game().warehouse().verifies(row));
  auto meta = decodeItemMeta(row.meta);
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->durability, 10);
  EXPECT_EQ(meta->dbId, id);
  // A second tap on the action button does nothing; the sale waits for the reveal.
  ASSERT_TRUE(run().tapText("REPAIR FOR"));
  advance(1000);
  EXPECT_EQ(stored("energy"), 28);
  // At 1000 after the repair the reveal is still running and the tap is ignored; 600 later the
  // same button sells.
  ASSERT_TRUE(run().tapText("SELL FOR"));
  EXPECT_EQ(stored("balance"), balance);
  advance(600);
  EXPECT_TRUE(shows("10/10"));
  ASSERT_TRUE(run().tapText("SELL FOR"));
  advance(50);
  EXPECT_EQ(stored("balance"), balance + 12);
  EXPECT_EQ(rows(0), 0);
}

TEST_F(WarehouseScene, RepairWithEnergyExactlyTheCostAndWithTooLittle) {
  store(item(5, 100, 3));  // repair costs 13
  game().setSetting("energy", 12);
  enter();
  ASSERT_TRUE(run().tapImage("objects/akkordeon"));
  advance(50);
  ASSERT_TRUE(run().tapText("REPAIR"));
  advance(50);
  ASSERT_TRUE(run().tapText("REPAIR FOR"));
  advance(50);
  // One short of the price leaves energy and durability untouched.
  EXPECT_EQ(stored("energy"), 12);
  EXPECT_EQ(decodeItemMeta(game().warehouse().rowsOf(0).at(0).meta)->durability, 3);
  EXPECT_TRUE(shows(game().translation()["no_energy"])) << "the no-money popup";
  // Closing the message uncovers the repair popup, which is still open, so the second attempt
  // needs no new tap on the tile.
  ASSERT_TRUE(run().tapImage("close-btn"));
  advance(50);

  // Exactly 13 is enough and leaves 0, so the comparison must include equality.
  game().setSetting("energy", 13);
  ASSERT_TRUE(run().tapText("REPAIR FOR"));
  EXPECT_EQ(stored("energy"), 0);
  EXPECT_EQ(decodeItemMeta(game().warehouse().rowsOf(0).at(0).meta)->durability, 10);
}

// The row changed hands after the repair popup opened (an exhibition entry now waits on it, or
// it is gone): the repair writes nothing and charges nothing, and says why.
TEST_F(WarehouseScene, ARepairOfARowHeldOrGoneMeanwhileChargesNothing) {
  const struct {
    const char* what;
    const char* said;
    bool held;
  } cases[] = {{"held by an entry sent", "waits on an exchange's answer; it is not rewritten", true},
               {"gone", "is gone; it is not rewritten", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases share one game, so the row and the sent entry of the first are cleared before the
    // second.
    game().db_storage().exec("DELETE FROM warehouse");
    game().settings().removeSetting("exhibition_sent");
    const int64_t id = store(item(5, 10, 4));
    game().setSetting("energy", 30);
    // Leaves the warehouse opened by the previous case, so that enter brings up a scene with the
    // newly stored row.
    eng().scenes().gotoScene(scenes::worldmap);
    advance(100);
    enter();
    ASSERT_TRUE(run().tapImage("objects/akkordeon"));
    advance(50);
    ASSERT_TRUE(run().tapText("REPAIR"));
    advance(50);
    // The change comes after the popup has opened, so the popup still offers a repair that the
    // table no longer allows. The held case records an entry to exhibition 7 that lists this row's
    // id.
    if (c.held)
      game().setSetting("exhibition_sent", R"({"exhibition":"7","rows":[)" + std::to_string(id) + "]}");
    else
      ASSERT_TRUE(game().db_storage().exec("DELETE FROM warehouse WHERE id = " + std::to_string(id)));
    const std::string notDone = "the repair of row " + std::to_string(id) + " did not go through";
    // Console lines add up over the cases and row ids may repeat, so only the increase is
    // compared.
    const int notDoneBefore = consoleLinesContaining(notDone);
    // The warehouse's reason is read from stderr and the scene's own message from the console; the
    // capture spans just the tap and its aftermath.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(run().tapText("REPAIR FOR"));
    advance(50);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stored("energy"), 30);
    EXPECT_NE(said.find("warehouse: row " + std::to_string(id) + " " + c.said), std::string::npos) << said;
    EXPECT_EQ(consoleLinesContaining(notDone) - notDoneBefore, 1);
    if (c.held) {
      auto st = game().db_storage().prepare("SELECT meta FROM warehouse WHERE id = ?1");
      st.bind(1, id);
      ASSERT_EQ(st.step(), engine::db::Statement::Step::Row);
      EXPECT_EQ(decodeItemMeta(st.text(0))->durability, 4) << "not rewritten";
    }
  }
}

TEST_F(WarehouseScene, ASaleOfARowThatHasGoneMeanwhilePaysNothing) {
  const int64_t id = store(item(5, 10, 4));
  enter();
  const int64_t balance = stored("balance");
  ASSERT_TRUE(run().tapImage("objects/akkordeon"));
  advance(50);
  // The popup still shows the price, so payment has to depend on the row really being removed.
  ASSERT_TRUE(game().db_storage().exec("DELETE FROM warehouse WHERE id = " + std::to_string(id)));
  ASSERT_TRUE(run().tapText("3"));  // the sale value on the sell button
  advance(50);
  EXPECT_EQ(stored("balance"), balance);
  EXPECT_EQ(consoleLinesContaining("did not go through"), 1);
}

TEST_F(WarehouseScene, DropRemovesTheRowAndPaysNothing) {
  store(item(5, 100, 3));
  enter();
  const int64_t balance = stored("balance");
  ASSERT_TRUE(run().tapImage("objects/akkordeon"));
  advance(50);
  ASSERT_TRUE(run().tapText("DROP"));
  advance(50);
  EXPECT_EQ(rows(0), 0);
  EXPECT_EQ(stored("balance"), balance);
  // The storage counter follows at once, without entering the scene again.
  EXPECT_TRUE(shows("0/60"));
}

TEST_F(WarehouseScene, ACollectionShowsOwnedItemsSilhouettesAndItsBonusTile) {
  // Collection 7 has six items; two of them are stored.
  store(dictionaryItem(284));
  store(dictionaryItem(286));
  enter();
  EXPECT_TRUE(shows("2/6"));
  ASSERT_TRUE(chooseTab("Alien finds"));
  advance(50);
  EXPECT_TRUE(shows("2 / 6"));
  EXPECT_TRUE(shows("ЭНЕРГИИ"));
  EXPECT_TRUE(shows("СОБРАНА"));
  // Four silhouettes: pictures filled black, in dictionary order.
  int black = 0;
  // The colour separates owned from missing: an item in storage keeps its picture's own fill, a
  // missing one is filled black. Six items less two stored leave four.
  for (engine::Node* n : engine::findAll(eng().display(), [](const engine::Node& n) {
         const std::string* p = engine::imagePathOf(n);
         return p && p->find("objects/") != std::string::npos;
       }))
    black += n->fillColor().r == 0 && n->fillColor().g == 0 ? 1 : 0;
  EXPECT_EQ(black, 4);

  // Selling one leaves the tab's count as it was at entry.
  ASSERT_TRUE(run().tapImage("objects/proksima"));
  advance(50);
  ASSERT_TRUE(run().tapText("SELL FOR"));
  advance(50);
  // One item is left in storage by now, yet the text still reads 2/6, not 1/6.
  EXPECT_TRUE(shows("2/6"));
}

TEST_F(WarehouseScene, ACompleteCollectionPaysItsBonusOnceAnHour) {
  // All six ids of collection 7 are needed; with one missing the tile would not offer its bonus.
  for (int64_t id : {284, 285, 286, 287, 288, 289}) store(dictionaryItem(id));
  game().setSetting("energy", 50);
  enter();
  ASSERT_TRUE(chooseTab("Alien finds"));
  advance(50);
  EXPECT_TRUE(shows("+10"));
  EXPECT_TRUE(shows("ПОЛУЧИТЬ"));
  // The tile is tapped by node name, as its texts change with its state.
  ASSERT_TRUE(engine::tapNode(eng(), engine::findByName(eng().display(), "collectionBonus")));
  advance(50);
  EXPECT_EQ(stored("energy"), 60);
  // The claim's time is stored under the collection's number, and the hour's wait is counted from
  // it.
  EXPECT_EQ(stored("collection_redeem7"), now());
  EXPECT_TRUE(shows("ЧЕРЕЗ"));
  EXPECT_TRUE(shows("59:59"));
  // Grey now: another tap pays nothing.
  ASSERT_TRUE(engine::tapNode(eng(), engine::findByName(eng().display(), "collectionBonus")));
  EXPECT_EQ(stored("energy"), 60);
  advance(2000);
  // Two seconds later the text has moved on, so the countdown runs without further taps.
  EXPECT_FALSE(shows("59:59"));
}

TEST_F(WarehouseScene, AClaimStoredFarAheadOfTheClockResetsEnergy) {
  for (int64_t id : {284, 285, 286, 287, 288, 289}) store(dictionaryItem(id));
  game().setSetting("energy", 50);
  game().setSetting("collection_redeem7", now() + 7203);  // more than two hours ahead at the next tick
  enter();
  ASSERT_TRUE(chooseTab("Alien finds"));
  // Long enough for one countdown tick. The claim then lies about 7202 s ahead, still past the
  // limit of 7200, so the energy goes to 0 and the claim is set to the present, which reads 60:00.
  advance(1100);
  EXPECT_EQ(stored("energy"), 0);
  EXPECT_TRUE(shows("60:00"));
}

// The countdown takes the clock as set back only once the claim lies more than two hours
// ahead, that is past 10800 s to wait: at exactly 10800 the energy and the claim stay.
TEST_F(WarehouseScene, TheBonusCountdownResetsOnlyPastThreeHoursToWait) {
  for (int64_t id : {284, 285, 286, 287, 288, 289}) store(dictionaryItem(id));
  game().setSetting("energy", 50);
  game().setSetting("collection_redeem7", now() + 60);  // waiting, so the tile counts down
  enter();
  ASSERT_TRUE(chooseTab("Alien finds"));
  auto* scene = dynamic_cast<vandrel::warehouse::WarehouseScene*>(eng().scenes().current());
  ASSERT_TRUE(scene && scene->grid());
  struct Case {
    int64_t ahead;  // the claim's time less now, at the tick
    int64_t energy;
    int64_t claim;  // the stored claim less now, after the tick
    const char* text;
  };
  // The wait is the claim's lead plus 3600: 7199 gives 10799 s, or 179:59, and 7200 gives 10800 s,
  // or 180:00. At 7201 the reset strikes. That case must stay last, as the loop does not restore
  // the energy.
  for (const Case& c : {Case{7199, 50, 7199, "179:59"}, Case{7200, 50, 7200, "180:00"}, Case{7201, 0, 0, "60:00"}}) {
    game().setSetting("collection_redeem7", now() + c.ahead);
    // Called directly so that the clock stands still between storing the claim and checking it; a
    // real tick would shift the boundary by a second.
    scene->grid()->tick();
    EXPECT_EQ(stored("energy"), c.energy) << c.ahead;
    EXPECT_EQ(stored("collection_redeem7"), now() + c.claim) << c.ahead;
    EXPECT_TRUE(shows(c.text)) << c.ahead;
  }
}

// A long storage lays on only the rows in or near the view; dragging the grid brings each row,
// pictures and all, as it comes near, and takes off the rows left far behind.
TEST_F(WarehouseScene, ALongStorageShowsTheRowsNearTheViewAndEachRowAsItComesIn) {
  // Different ids keep the rows from sharing tiles, so 120 rows make 120 tiles.
  for (int64_t id = 1; id <= 120; ++id) store(item(id, 10, 6));
  enter();
  auto* scene = dynamic_cast<vandrel::warehouse::WarehouseScene*>(eng().scenes().current());
  ASSERT_TRUE(scene);
  StorageGrid& grid = *scene->grid();
  ASSERT_EQ(grid.tiles().size(), 120u);
  const int nearView = countImages("objects/akkordeon");
  EXPECT_GE(nearView, 20) << "the four rows the view shows, five tiles each";
  EXPECT_LE(nearView, 40);
  // A tile exists for each item from the start, but its group is null while its row is off the
  // display.
  EXPECT_TRUE(grid.tiles().front().group);
  EXPECT_FALSE(grid.tiles().back().group);

  auto* view = grid.scroll();
  // Scroll positions run from 0 down to this negative end: a view 700 high over content of 4700
  // would end at -4000.
  const double end = view->height() - view->options().scrollHeight;
  // The limit of 40 drags turns a grid that stops moving into a failed check below instead of an
  // endless loop.
  for (int i = 0; i < 40 && view->scrollPosition().y > end + 1; ++i) ASSERT_TRUE(dragGrid(400));
  EXPECT_NEAR(view->scrollPosition().y, end, 1);
  // Fetched only after the dragging, since the group did not exist before its row came near.
  engine::Group* last = grid.tiles().back().group.get();
  ASSERT_TRUE(last) << "the last tile came in";
  EXPECT_FALSE(grid.tiles().front().group) << "the first rows went";
  EXPECT_LE(countImages("objects/akkordeon"), 50);
  // It shows its picture and acts on its own row.
  EXPECT_TRUE(engine::findAll(eng().display(), [&](const engine::Node& n) {
                const std::string* p = engine::imagePathOf(n);
                return p && p->find("objects/akkordeon") != std::string::npos && n.parent() == last;
              }).size() == 1);
  ASSERT_TRUE(engine::tapNode(eng(), last));
  advance(50);
  ASSERT_TRUE(run().tapText("DROP"));
  advance(50);
  EXPECT_EQ(rows(0), 119);
  // The dropped tile was item 120, so the last row left must be item 119.
  EXPECT_EQ(game().warehouse().rowsOf(0).back().item_id, 119);
}

// The grid's columns by the screen's width, and where the grid stands: centred in what the
// profile column leaves, a wide screen's too.
struct ScreenSize {
  // The first two are the screen in pixels; columns is the expected result.
  int width, height, columns;
};

class WarehouseGridWidth : public WarehouseRun, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    // The size has to be set before the base SetUp, which starts the game with these options.
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    WarehouseRun::SetUp();
  }
};

TEST_P(WarehouseGridWidth, TakesItsColumnsAndStandsCentredRightOfTheProfile) {
  // Twelve items fill two rows of five and start a third, so every column holds a tile even on the
  // widest grid.
  for (int64_t id = 1; id <= 12; ++id) store(item(id, 10, 6));
  enter();
  auto* scene = dynamic_cast<vandrel::warehouse::WarehouseScene*>(eng().scenes().current());
  ASSERT_TRUE(scene);
  // A set keeps one x for each column, however many rows are laid on.
  std::set<double> columnXs;
  for (const StorageTile& t : scene->grid()->tiles())
    if (const engine::Group* g = t.group.get()) columnXs.insert(g->x);
  EXPECT_EQ(static_cast<int>(columnXs.size()), GetParam().columns);
  auto* view = scene->grid()->scroll();
  ASSERT_TRUE(view);
  const engine::Bounds box = view->worldTransform().map(view->localShape());
  // Here free is where the profile column ends; the grid's middle must lie halfway between it and
  // the content's right edge. The content width is used because it differs from the pixels: 2560 x
  // 1080 is 1820 wide.
  const double free = kProfileLeft + kProfileWidth, width = eng().display().contentWidth();
  EXPECT_NEAR((box.xMin + box.xMax) / 2, (free + width) / 2, 0.5);
  // Each column takes 160 and the view adds 10: 490 for three columns, 810 for five.
  EXPECT_NEAR(box.xMax - box.xMin, 160.0 * GetParam().columns + 10, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Screens, WarehouseGridWidth,
                         ::testing::Values(ScreenSize{1024, 768, 3}, ScreenSize{1366, 768, 5},
                                           ScreenSize{2560, 1080, 5}));

TEST_F(WarehouseScene, TrophiesPanel) {
  enter();
  EXPECT_FALSE(countImages("exh-cup@") + countImages("exh-cup.") > 0);
  // The trophies are added outside the warehouse, so the next entry has to pick them up.
  eng().scenes().gotoScene(scenes::menu);
  advance(50);
  for (int i = 1; i <= 17; ++i) game().db_storage().exec("INSERT INTO trophies (id) VALUES (" + std::to_string(i) + ")");
  enter();
  EXPECT_TRUE(shows("17"));
  EXPECT_TRUE(shows("#17"));
  // Newest first, fifteen of the 17 ids fit, so the list breaks off after 3.
  EXPECT_TRUE(shows("3..."));
}

TEST_F(WarehouseScene, ALongNameIsCutAndLuckScrollsIntoView) {
  std::string name;
  for (int i = 0; i < 26; ++i) name += "Ж";
  game().setSetting("username", name);
  // The parameter asks the scene to scroll its profile column to the luck panel on entry.
  enter("luck");
  std::string cut;
  for (int i = 0; i < 25; ++i) cut += "Ж";
  EXPECT_TRUE(shows(cut + "..."));
  advance(200);
  auto* view = dynamic_cast<engine::ScrollView*>(engine::findByName(eng().display(), "warehouseScrollProfile"));
  ASSERT_TRUE(view);
  // Scrolling down makes the position negative; near 0 the column would not have moved.
  EXPECT_LT(view->scrollPosition().y, -100);
}

}  // namespace
}  // namespace vandrel::warehouse

namespace vandrel::warehouse {
namespace {

TEST_F(WarehouseScene, TutorialStepsShowAtTheirPlaces) {
  store(item(5, 10, 4));
  game().setSetting("tutorial_step", 4);
  enter();
  EXPECT_GT(countImages("helper-927x461"), 0);
  eng().scenes().gotoScene(scenes::menu);
  advance(50);

  game().setSetting("tutorial_step", 5);
  enter();
  // Step 5 belongs to a sale, so entering alone must not bring up its helper, unlike step 4 above.
  EXPECT_EQ(countImages("helper-927x461"), 0);
  ASSERT_TRUE(run().tapImage("objects/akkordeon"));
  advance(50);
  ASSERT_TRUE(run().tapText("3"));
  advance(50);
  EXPECT_GT(countImages("helper-927x461"), 0) << "the step of the place \"selled\"";
}

}  // namespace
}  // namespace vandrel::warehouse
