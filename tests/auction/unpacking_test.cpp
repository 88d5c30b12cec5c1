// The unpacking screen after a won offline auction, on the virtual clock through real taps.
#include <gtest/gtest.h>

#include <algorithm>

#include "auction/bidding_auction.h"
#include "auction/pending_containers.h"
#include "auction/unpacking_figures.h"
#include "auction/unpacking_screen.h"
#include "shell/scene_names.h"
#include "shell/services/item_value.h"
#include "shell/services/warehouse_rows.h"
#include "tests/auction/auction_fixture.h"

namespace vandrel::auction_test {
namespace {

// Durability 6 makes a content sell for exactly its price, so tests can add prices up to get the
// coins received. The id follows the price, so contents of different prices are different items.
ItemMeta content(int64_t price, int64_t quality = 1) {
  ItemMeta m;
  m.id = 40 + price;
  m.name = "coin";
  m.img = "rubl-1924";
  m.price = price;
  m.durability = 6;
  m.item_amount = 1;
  m.located_only_in_box = 1;
  m.quality = quality;
  return m;
}

// The box itself is priced at 50. With valued false it never takes a cell and only its contents
// are left to sell; with valued true it lands as one more item after them.
ItemMeta box(const std::string& position, std::vector<ItemMeta> contents, bool valued) {
  ItemMeta b = object(position, 50);
  b.id = 9;
  b.can_contain_items = 1;
  b.has_value = valued ? 1 : 0;
  b.attach = std::move(contents);
  return b;
}

// Drives the screen by taps and reads the result from the cells, the stored settings and the
// pending_containers table. A test calls win() first, since screen() and the objects to tap exist
// only after it. The helpers that use ASSERT return void because gtest requires it, and a failed
// ASSERT leaves only the helper, not the test that called it.
class Unpacking : public AuctionTest {
 protected:
  // Wins the lot alone with one raise of 10 and opens the container.
  void win(std::vector<ItemMeta> objects) {
    Lot lot;
    lot.objects = std::move(objects);
    enterGame(lot);
    tapRaise();
    ASSERT_TRUE(advanceUntil([&] { return named("openContainerButton") != nullptr; }, 60000));
    // Read before the tap, because opening the container is what takes the bid. Tests therefore
    // expect balanceBefore_ - 10 as the balance right after win().
    balanceBefore_ = stored("balance");
    tapName("openContainerButton");
    advance(450);
    ASSERT_TRUE(screen());
  }
  auction::UnpackingScreen* screen() { return module().unpacking(); }
  // A cell counts from the moment it is claimed. For a plain object that is the tap itself, before
  // its picture has arrived; the contents of a box claim theirs one by one later.
  int occupied() {
    const auto& cells = screen()->sortingCells();
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.isEmpty == 0; }));
  }
  // Takes an index from 0 and leaves the clock where it is, so several objects can be tapped at
  // the same instant. The caller advances the time for the items to land.
  void tapObject(size_t i) {
    engine::Image* pic = scene()->objectArray().at(i).objectLink.get();
    ASSERT_TRUE(pic);
    ASSERT_TRUE(engine::tapNode(eng(), pic));
  }
  // Cells are numbered from 1 here, unlike the objects in tapObject.
  void tapCell(int n) {
    const auto& cell = screen()->sortingCells().at(static_cast<size_t>(n - 1));
    ASSERT_TRUE(engine::tapNode(eng(), cell.ocenkaButton.get()));
    advance(20);
  }
  bool shows(const std::string& text) { return run().findText(text) != nullptr; }
  // The stored record of what is left of the container, when one stands.
  std::optional<auction::PendingContainer> pending() {
    // Only the record is decoded; the hash column is not compared here. No row and a record that
    // does not decode both give nullopt, so tests that need an empty table ask pendingRows().
    auto st = game().db_storage().prepare("SELECT id, record FROM pending_containers");
    if (st.step() != engine::db::Statement::Step::Row) return std::nullopt;
    std::optional<auction::PendingContainer> c = auction::decodePendingContainer(st.text(1));
    // The id is taken from the row's own column, not from the decoded text.
    if (c) c->id = st.int64(0);
    return c;
  }
  int64_t pendingRows() {
    auto st = game().db_storage().prepare("SELECT count(*) FROM pending_containers");
    // A query that yields no row gives -1, which keeps a failure apart from the 0 of an empty
    // table.
    return st.step() == engine::db::Statement::Step::Row ? st.int64(0) : -1;
  }
  void tapText(const std::string& text) {
    ASSERT_TRUE(run().tapText(text)) << text;
    advance(20);
  }
  int64_t balanceBefore_ = 0;
};

TEST_F(Unpacking, TheWinPaysTheBidAndTheObjectsWaitForTaps) {
  win({object("24", 100)});
  EXPECT_EQ(stored("balance"), balanceBefore_ - 10);
  EXPECT_EQ(screen()->pricePaid(), 10);
  EXPECT_EQ(screen()->sortingCells().size(), 4u) << "two cells needed, two columns";
  EXPECT_TRUE(shows(game().translation()["sell_all"]));
}

// A payment that cannot be stored takes nothing and opens nothing: without it no item could
// be sold, and the player is back on the map as before the payment.
TEST_F(Unpacking, APaymentThatCannotBeStoredLeadsBackToTheMapWithNothingTaken) {
  // The payment writes both a container row and the new balance. Refusing each in turn shows that
  // they stand or fall together: whichever write fails, neither the row nor the lower balance may
  // remain.
  for (const char* refused : {"INSERT ON pending_containers", "UPDATE ON settings"}) {
    SCOPED_TRACE(refused);
    // Each round needs a fresh game, as the one before ended on the map with its trigger in place.
    start();
    Lot lot;
    lot.objects = {object("24", 100)};
    enterGame(lot);
    tapRaise();
    ASSERT_TRUE(advanceUntil([&] { return named("openContainerButton") != nullptr; }, 60000));
    // The table is made with the first payment; an empty one is made here to refuse the row.
    ASSERT_TRUE(auction::createPendingContainers(game().db_storage()));
    // RAISE(ABORT) undoes only the refused statement and leaves an open transaction open, so an
    // earlier write goes away only if the payment code rolls it back. A temporary trigger belongs
    // to the connection and is not written to the database file.
    ASSERT_TRUE(game().db_storage().exec(std::string("CREATE TEMP TRIGGER refuse BEFORE ") + refused +
                                         " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const int64_t balance = stored("balance");
    const int lines = consoleLinesContaining("the payment could not be stored");
    tapName("openContainerButton");
    EXPECT_EQ(consoleLinesContaining("the payment could not be stored"), lines + 1);
    EXPECT_EQ(stored("balance"), balance);
    EXPECT_EQ(pendingRows(), 0);
    EXPECT_FALSE(screen()) << "no unpacking screen stands on a payment not made";
    // The same wait after which win() expects the screen, so a panel that appeared late would be
    // caught.
    advance(450);
    EXPECT_FALSE(named("sortingPanel"));
    EXPECT_FALSE(shows(game().translation()["sell_all"]));
    EXPECT_EQ(run().currentScene(), scenes::worldmap);
  }
}

TEST_F(Unpacking, TheBidPanelAndItsRowsLeaveTheScreenWhole) {
  win({object("24", 100)});
  advance(500);
  const double W = game().display().contentWidth();
  for (const char* part : {"bidPanel", "bidList"}) {
    engine::Node* n = named(part);
    ASSERT_TRUE(n) << part;
    // The bounds cover what is drawn inside the node, so a row that reaches further left than its
    // panel is noticed too. Empty bounds are ruled out first, as they would say nothing about the
    // position.
    const engine::Bounds b = n->contentBounds();
    ASSERT_FALSE(b.empty) << part;
    EXPECT_GE(b.xMin, W) << part << " still shows at the right edge";
  }
}

TEST_F(Unpacking, ABoxOfValueSpillsItsContentsFiftyMillisecondsApartAndFollowsThem) {
  win({box("24", {content(5), content(6), content(7)}, true)});
  tapObject(0);
  EXPECT_EQ(screen()->itemsClicked(), 1);
  // Three contents and the box itself, which has a value and so needs a cell of its own. Nothing
  // is placed at the tap; the contents land at about 50, 100 and 150 ms and the box after 201.
  EXPECT_EQ(screen()->pendingPlacements(), 4);
  EXPECT_EQ(occupied(), 0);
  advance(40);
  EXPECT_EQ(occupied(), 0);
  advance(20);  // 60
  EXPECT_EQ(occupied(), 1);
  advance(50);  // 110
  EXPECT_EQ(occupied(), 2);
  advance(50);  // 160
  EXPECT_EQ(occupied(), 3);
  advance(30);  // 190: the box waits for 201
  EXPECT_EQ(occupied(), 3);
  advance(30);
  EXPECT_EQ(occupied(), 4);
  EXPECT_EQ(screen()->pendingPlacements(), 0);
  EXPECT_FALSE(screen()->settlementShown());
}

TEST_F(Unpacking, ABoxAsTheLastObjectSettlesOnlyOnceItsContentsAreGone) {
  win({box("24", {content(5), content(6)}, false)});
  tapObject(0);
  // Every object is opened and every cell is empty at this point, so those two conditions alone
  // would settle too early. Items still on their way have to hold the settlement back as well.
  EXPECT_FALSE(screen()->settlementShown()) << "the contents are still to land";
  advance(300);
  EXPECT_EQ(occupied(), 2);
  EXPECT_FALSE(screen()->settlementShown());
  tapText(game().translation()["sell_all"]);
  // The bid of 10 went out and the contents brought 5 + 6 = 11; the box has no value and adds
  // nothing.
  EXPECT_EQ(stored("balance"), balanceBefore_ - 10 + 11);
  EXPECT_TRUE(screen()->settlementShown());
  EXPECT_TRUE(shows(game().translation()["cont_selled"]));
}

TEST_F(Unpacking, AWorthlessEmptyBoxAsTheLastObjectSettlesAtOnce) {
  win({box("24", {}, false)});
  tapObject(0);
  // Checked without advancing the clock: with no contents and no value nothing is on its way to a
  // cell, so the tap itself completes the container.
  EXPECT_TRUE(screen()->settlementShown());
  EXPECT_FALSE(scene()->objectArray()[0].objectLink.get()->isVisible);
}

TEST_F(Unpacking, SellAllBeforeEveryObjectIsOpenedOnlyClicks) {
  win({object("24", 100), object("14", 100)});
  tapObject(0);
  advance(300);
  const int64_t balance = stored("balance");
  const int clicks = plays("click");
  // The second object is still closed, so the button may not sell the item already in its cell.
  // Only the click sound shows that the tap was received.
  tapText(game().translation()["sell_all"]);
  EXPECT_EQ(plays("click"), clicks + 1);
  EXPECT_EQ(stored("balance"), balance);
  EXPECT_EQ(occupied(), 1);
  EXPECT_EQ(screen()->receivedSum(), 0);
  EXPECT_FALSE(screen()->settlementShown());
}

TEST_F(Unpacking, ADoubleTapMovesAndCountsOnce) {
  win({object("24", 100), object("14", 100)});
  tapObject(0);
  // No time passes between the taps, so the picture is still there to be hit. The second tap must
  // not claim another cell or raise the count of opened objects.
  tapObject(0);
  advance(300);
  EXPECT_EQ(screen()->itemsClicked(), 1);
  EXPECT_EQ(occupied(), 1);
}

TEST_F(Unpacking, ASoldCellIsReusedAndTakesTheNewItemsQuality) {
  ItemMeta first = object("24", 100);
  first.quality = 3;
  ItemMeta second = object("14", 80);
  second.quality = 2;
  win({first, second});
  tapObject(0);
  advance(300);
  EXPECT_EQ(screen()->sortingCells()[0].frame.get()->sequence(), "3");
  tapCell(1);
  tapText(game().translation()["sell_for"]);
  EXPECT_EQ(screen()->receivedSum(), 100);
  EXPECT_EQ(occupied(), 0);
  const int applause = plays("aplo");
  tapObject(1);
  // Checked before the clock moves: the cell is claimed at the tap, while its frame changes from
  // quality 3 to 2 only once the item has landed.
  EXPECT_EQ(screen()->sortingCells()[0].isEmpty, 0) << "the lowest free cell";
  advance(300);
  EXPECT_EQ(screen()->sortingCells()[0].frame.get()->sequence(), "2");
  EXPECT_EQ(plays("aplo"), applause + 1);
}

TEST_F(Unpacking, TheExpertRevealsAnOfferAndTheSalePaysIt) {
  win({object("24", 20, 10), object("14", 100)});
  store("energy", 10);
  tapObject(0);
  advance(300);
  tapCell(1);
  tapText(game().translation()["estimate_for"]);
  ASSERT_TRUE(named("expertPopup"));
  const int64_t balance = stored("balance");
  tapText(game().translation()["estimate"]);
  // The item's value is well under 100, so the fee is the least one, 1 coin. The 3 energy go at
  // the same moment, before anything is revealed.
  EXPECT_EQ(stored("balance"), balance - 1);
  EXPECT_EQ(stored("energy"), 7);
  EXPECT_EQ(screen()->sortingCells()[0].isRated, 1);
  advance(1000);
  EXPECT_TRUE(shows("30")) << "the ideal price";
  advance(600);
  int64_t offer = 0;
  // The demand roll is not fixed here, so any of the three offers passes; 50 is what the top band
  // gives for price 20 at durability 10. The offer shows only after the ideal price, hence the
  // second wait.
  for (int64_t o : {25, 38, 50})
    if (shows(std::to_string(o))) offer = o;
  ASSERT_GT(offer, 0);
  tapText(game().translation()["sell_for"]);
  EXPECT_EQ(stored("balance"), balance - 1 + offer);
  EXPECT_EQ(screen()->receivedSum(), offer);
  EXPECT_EQ(occupied(), 0);
  // Either a popup that is gone or one that is merely hidden will do.
  EXPECT_FALSE(named("expertPopup") && named("expertPopup")->visibleOnScreen());
}

TEST_F(Unpacking, AnItemAppraisedAndLeftSellsForItsValueAndIsNotAppraisedAgain) {
  win({object("24", 100, 6), object("14", 100)});
  store("energy", 10);
  tapObject(0);
  advance(300);
  tapCell(1);
  tapText(game().translation()["estimate_for"]);
  tapText(game().translation()["estimate"]);
  advance(100);
  // Closing early gives up the offer but not the appraisal: the cell counts as rated, a second
  // request opens no popup and takes no energy, and the sale pays the plain value of 100.
  ASSERT_TRUE(run().tapImage("close-btn"));  // the expert's popup, before the reveal ends
  advance(20);
  const int64_t energy = stored("energy");
  tapText(game().translation()["estimate_for"]);
  EXPECT_FALSE(named("expertPopup") && named("expertPopup")->visibleOnScreen());
  EXPECT_EQ(stored("energy"), energy);
  const int64_t balance = stored("balance");
  tapText(game().translation()["sell_for"]);
  EXPECT_EQ(stored("balance"), balance + 100);
}

TEST_F(Unpacking, AppraisalShortOfEnergyOrCoinsOpensTheNoMoneyPopupAndTakesNothing) {
  win({object("24", 100), object("14", 100)});
  // One short of the 3 energy an appraisal takes. The check has to come before any payment, so the
  // coins, the energy and the cell's rating all stay as they were.
  store("energy", 2);
  tapObject(0);
  advance(300);
  tapCell(1);
  tapText(game().translation()["estimate_for"]);
  const int64_t balance = stored("balance");
  tapText(game().translation()["estimate"]);
  EXPECT_TRUE(shows(game().translation()["no_energy"]));
  EXPECT_EQ(stored("balance"), balance);
  EXPECT_EQ(stored("energy"), 2);
  EXPECT_EQ(screen()->sortingCells()[0].isRated, 0);
}

TEST_F(Unpacking, StoringFollowsTheRuleAndAFullStorageKeepsTheItem) {
  game().db_storage().exec("DELETE FROM warehouse");
  ItemMeta filler = object("11", 5);
  // 59 general rows leave exactly one place of the 60. One transaction around the inserts saves a
  // commit for each row.
  game().db_storage().exec("BEGIN");
  for (int i = 0; i < 59; ++i) game().warehouse().insert(filler);
  game().db_storage().exec("COMMIT");
  win({object("24", 100), object("14", 100), object("34", 100)});
  for (size_t i = 0; i < 3; ++i) tapObject(i);
  advance(300);
  tapCell(1);
  tapText(game().translation()["send_to"]);
  EXPECT_EQ(game().warehouse().rowsOf(0).size(), 60u);
  const auto rows = game().warehouse().rowsOf(0);
  // The new row must carry a check value that matches its content, and its position shows that it
  // is the item from the first cell.
  EXPECT_TRUE(game().warehouse().verifies(rows.back()));
  EXPECT_EQ(decodeItemMeta(rows.back().meta)->position, "24");
  EXPECT_EQ(occupied(), 2);
  // The second item is still in cell 2 although cell 1 is now empty: cells keep their numbers and
  // do not close up. It would be row 61, so it is refused and stays.
  tapCell(2);
  tapText(game().translation()["send_to"]);
  EXPECT_TRUE(shows(game().translation()["warehouse_full"]));
  EXPECT_EQ(occupied(), 2);
  EXPECT_EQ(game().warehouse().rowsOf(0).size(), 60u);
}

TEST_F(Unpacking, ACollectionItemAlreadyOwnedIsRefused) {
  ItemMeta coin = object("24", 100);
  coin.category = 1;
  coin.id = 236;
  // The same coin is in the warehouse before the container is opened. Space is not the question: a
  // collection item is refused because it is owned already, and it keeps its cell.
  game().warehouse().insert(coin);
  win({coin, object("14", 100)});
  tapObject(0);
  advance(300);
  tapCell(1);
  tapText(game().translation()["send_to_collection1"]);
  EXPECT_TRUE(shows(game().translation()["attention"]));
  EXPECT_EQ(occupied(), 1);
}

TEST_F(Unpacking, AFailedStoreLeavesTheItemInItsCell) {
  win({object("24", 100), object("14", 100)});
  tapObject(0);
  advance(300);
  // The table goes only after the item has landed, so the store itself is what fails. The cell may
  // be emptied only after a successful write, or the item would be lost.
  game().db_storage().exec("DROP TABLE warehouse");
  tapCell(1);
  tapText(game().translation()["send_to"]);
  EXPECT_EQ(occupied(), 1);
  EXPECT_GE(consoleLinesContaining("could not be stored"), 1);
}

TEST_F(Unpacking, EverythingStoredSettlesAtALossAndLeadsToTheWorldMap) {
  store("reputation", 5);
  win({object("24", 100)});
  tapObject(0);
  advance(300);
  tapCell(1);
  // Storing the only item empties the last cell and so settles. It brings no coins, which makes
  // the result 0 - 10 = -10.
  tapText(game().translation()["send_to"]);
  ASSERT_TRUE(screen()->settlementShown());
  EXPECT_EQ(stored("reputation"), 4) << "a loss of 10: -1";
  EXPECT_TRUE(shows("-10"));
  tapText(game().translation()["continue"]);
  advance(50);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
}

TEST_F(Unpacking, TheMenuAfterAWinSellsWhatIsLeftAndSettlesOnce) {
  store("reputation", 0);
  win({object("24", 100), object("14", 100)});
  tapObject(0);
  tapObject(1);
  advance(300);
  tapName("menuButton");
  advance(20);
  EXPECT_TRUE(screen()->settlementShown());
  EXPECT_EQ(screen()->receivedSum(), 200);
  // 200 received less the bid of 10 is a profit of 190, worth 19 points.
  EXPECT_EQ(stored("reputation"), auction::offlineReputationChange(190));
}

// After a win the menu sells what is left also when that is nothing: the coin sound plays and
// the coin field shows the stored balance again. The sell-all button does nothing then.
TEST_F(Unpacking, TheMenuAfterAWinSellsAlsoWhenNothingIsLeftToSell) {
  win({box("24", {content(5)}, false)});
  tapObject(0);  // every object opened: a worthless box whose coin has yet to land in a cell
  ASSERT_EQ(occupied(), 0);
  ASSERT_EQ(screen()->sellableSum(), 0);
  ASSERT_GT(screen()->pendingPlacements(), 0);
  const int coins = plays("coins");
  tapText(game().translation()["sell_all"]);
  EXPECT_EQ(plays("coins"), coins);
  // Written straight to the settings, past the screen, so the coin field can show 4321 only if the
  // menu reads the stored balance again.
  store("balance", 4321);
  tapName("menuButton");
  advance(20);
  EXPECT_EQ(plays("coins"), coins + 1);
  EXPECT_EQ(textOf("moneyValue"), "4321");
  EXPECT_EQ(stored("balance"), 4321);
  EXPECT_EQ(screen()->receivedSum(), 0);
  EXPECT_FALSE(screen()->settlementShown()) << "the coin is still on its way";
  advance(300);
  EXPECT_EQ(occupied(), 1);
  // The coin has landed but is neither sold nor stored, so the container is still open.
  EXPECT_FALSE(screen()->settlementShown());
}

// From the payment to the settlement the documents database holds what is left: every item
// still to be sold or stored, the price paid and the coins received so far.
TEST_F(Unpacking, WhatIsLeftIsKeptFromThePaymentToTheSettlement) {
  win({object("24", 100), box("14", {content(5), content(6)}, true)});
  std::optional<auction::PendingContainer> left = pending();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->pricePaid, 10);
  EXPECT_EQ(left->receivedSum, 0);
  EXPECT_EQ(left->items.size(), 4u) << "the object, the box's two contents and the box of value";
  tapObject(0);
  advance(300);
  tapCell(1);
  tapText(game().translation()["sell_for"]);
  left = pending();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->receivedSum, 100);
  EXPECT_EQ(left->items.size(), 3u);
  tapObject(1);
  advance(400);
  // The two contents and the box of value. The cell freed by the sale is used again, so cell 1 now
  // holds one of them.
  ASSERT_EQ(occupied(), 3);
  tapCell(1);
  tapText(game().translation()["send_to"]);
  left = pending();
  ASSERT_TRUE(left);
  // Storing takes an item off the record just as selling does. Otherwise the next start would sell
  // an item that is already in the warehouse.
  EXPECT_EQ(left->items.size(), 2u);
  EXPECT_EQ(left->receivedSum, 100) << "a store brings nothing";
  tapName("menuButton");
  advance(20);
  EXPECT_TRUE(screen()->settlementShown());
  EXPECT_EQ(pendingRows(), 0);
}

// A game that ends before the settlement (killed, or left by the back key) leaves the
// container to the next start, which sells what is left at its value and settles once.
TEST_F(Unpacking, AContainerLeftOpenIsSettledAtTheNextStartOnce) {
  store("reputation", 3);
  win({object("24", 100), box("14", {content(5), content(6)}, true), object("34", 80)});
  tapObject(0);
  advance(300);
  tapCell(1);
  tapText(game().translation()["sell_for"]);
  tapObject(1);  // the box spills; its contents are on their way as the game ends
  advance(60);
  // The two contents, the box and the third object, which was never opened: 141 in all. The item
  // sold for 100 is not among them.
  const int64_t left = 5 + 6 + 50 + 80;
  ASSERT_TRUE(run().restart());
  EXPECT_EQ(stored("balance"), balanceBefore_ - 10 + 100 + left);
  // The coins from before and after the restart count as one result: 100 + 141 - 10 = 231, which
  // gives 24 points.
  EXPECT_EQ(stored("reputation"), 3 + auction::offlineReputationChange(100 + left - 10));
  EXPECT_EQ(pendingRows(), 0);
  EXPECT_EQ(consoleLinesContaining("settled: 4 items sold for 141 coins"), 1);
  // The first restart removed the row along with paying, so this one finds nothing to settle and
  // balance and reputation stay put.
  ASSERT_TRUE(run().restart());
  EXPECT_EQ(stored("balance"), balanceBefore_ - 10 + 100 + left);
  EXPECT_EQ(stored("reputation"), 3 + auction::offlineReputationChange(100 + left - 10));
}

TEST_F(Unpacking, ARecordThatDoesNotVerifyIsLeftAsItIs) {
  win({object("24", 100)});
  // Only the hash is changed; the record itself would still decode. A mismatch alone must stop the
  // settlement, with no coins paid and the row kept.
  ASSERT_TRUE(game().db_storage().exec("UPDATE pending_containers SET hash = 'forged'"));
  const int64_t balance = stored("balance");
  ASSERT_TRUE(run().restart());
  EXPECT_EQ(stored("balance"), balance);
  EXPECT_EQ(pendingRows(), 1);
  EXPECT_EQ(consoleLinesContaining("does not verify or decode"), 1);
}

}  // namespace
}  // namespace vandrel::auction_test
