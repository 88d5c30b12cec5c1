/*
 * Pins the arithmetic behind the unpacking screen: grid, prices, demand, storing and reputation.
 * The tests call free functions with fixed input and share no state, and the demand roll is passed
 * in rather than drawn. Limits such as 20 and 21 or 59 and 60 are tested on both sides, so moving
 * one by a single step fails a test.
 */
#include "auction/unpacking_figures.h"

#include <gtest/gtest.h>

#include <limits>

#include "shell/services/item_value.h"

namespace vandrel::auction {
namespace {

TEST(UnpackingFigures, SortingGridByContentWidth) {
  // Four objects, one of them a box with three contents: eight cells needed.
  const int needed = sortingCellsNeeded(4, 3);
  EXPECT_EQ(needed, 8);
  struct Case {
    double width;
    int columns, made, plate;
  };
  for (const Case& c : {Case{1024, 2, 8, 2}, Case{1160, 2, 8, 3}, Case{1200, 3, 9, 3}, Case{1290, 3, 9, 4},
                        Case{1366, 4, 8, 4}}) {
    EXPECT_EQ(sortingColumns(c.width), c.columns) << c.width;
    // Three columns round the 8 cells up to 9 so that the last row is full; two and four divide 8
    // evenly.
    EXPECT_EQ(sortingCellsMade(needed, sortingColumns(c.width)), c.made) << c.width;
    EXPECT_EQ(plateColumns(c.width), c.plate) << c.width;
  }
  // Counted from 1, cell 4 of three columns is first in the second row, one step of 190 below the
  // first.
  EXPECT_DOUBLE_EQ(sortingCellCentre(4, 3).x, 85);
  EXPECT_DOUBLE_EQ(sortingCellCentre(4, 3).y, 115 + 190);
}

ItemMeta priced(int64_t price, int64_t durability, int64_t amount = 1, int64_t hasValue = 1) {
  ItemMeta m;
  m.price = price;
  m.durability = durability;
  m.item_amount = amount;
  m.has_value = hasValue;
  return m;
}

TEST(UnpackingFigures, AppraisalFeeAndOffer) {
  for (auto [value, fee] : {std::pair{1, 1}, {100, 1}, {101, 2}, {150, 2}}) EXPECT_EQ(raterCost(value), fee) << value;
  // Just above 3 in double precision: 4.
  EXPECT_EQ(appraisalOffer(priced(3, 1, 10), demandLevel(5).factor), 4);
  const ItemMeta best = priced(20, 10);
  EXPECT_EQ(idealPrice(best), 30);
  EXPECT_EQ(appraisalOffer(best, demandLevel(71).factor), 50);
  // Without has_value the price of 500 is ignored: value and offer stay at 1, and the ideal price
  // is 0.
  const ItemMeta worthless = priced(500, 6, 1, 0);
  EXPECT_EQ(calculateValue(worthless), 1);
  EXPECT_EQ(raterCost(calculateValue(worthless)), 1);
  EXPECT_EQ(idealPrice(worthless), 0);
  EXPECT_EQ(appraisalOffer(worthless, 2), 1);
  // A box of value counts once whatever its amount.
  ItemMeta box = priced(40, 6, 5);
  box.can_contain_items = 1;
  EXPECT_EQ(appraisalOffer(box, 1), 40);
}

TEST(UnpackingFigures, ValuesOfAnyPriceStayInTheRange) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t price, amount, value;
  };
  // Results must stop at the end of the 64-bit range instead of wrapping. The largest price
  // matters even at amount 1: as a double it rounds up to 2^63, one past the range.
  for (const Case& c : {Case{kMost, 1, kMost}, {kMost, 100, kMost}, {9'000'000'000'000'000'000, 100, kMost},
                        {kLeast, 100, kLeast}, {-1, 1, -1}}) {
    SCOPED_TRACE(c.price);
    const ItemMeta good = priced(c.price, 10, c.amount);
    EXPECT_EQ(calculateValue(good), c.value);
    EXPECT_EQ(calculateValueIdeal(good), c.value);
    EXPECT_EQ(idealPrice(good), c.value);
    EXPECT_EQ(appraisalOffer(good, 2), c.value < 1 ? 1 : c.value);
  }
}

TEST(UnpackingFigures, DemandBands) {
  for (auto [roll, level] : {std::pair{1, 1}, {20, 1}, {21, 2}, {70, 2}, {71, 3}, {100, 3}})
    EXPECT_EQ(demandLevel(roll).level, level) << roll;
}

TEST(UnpackingFigures, StoreRule) {
  ItemRecord general;
  ItemRecord collection;
  collection.category = 3;
  EXPECT_EQ(storeOutcome(general, 59, false, 60), StoreOutcome::Stored);
  // The last place goes at 59 rows held; only general items are bound by this limit.
  EXPECT_EQ(storeOutcome(general, 60, false, 60), StoreOutcome::WarehouseFull);
  EXPECT_EQ(storeOutcome(general, 10, true, 60), StoreOutcome::Stored) << "two equal general items are two rows";
  EXPECT_EQ(storeOutcome(collection, 60, false, 60), StoreOutcome::Stored);
  EXPECT_EQ(storeOutcome(collection, 0, true, 60), StoreOutcome::AlreadyOwned);
}

TEST(UnpackingFigures, SettlementReputation) {
  // A gain earns a point per started ten, so 11 gives 2. A loss costs one per full twenty but at
  // least one: -39 gives -1, -40 gives -2.
  for (auto [profit, change] : {std::pair<int64_t, int64_t>{0, 0}, {1, 1}, {10, 1}, {11, 2}, {-1, -1}, {-39, -1},
                                {-40, -2}, {-59, -2}, {-60, -3}, {-100, -5}})
    EXPECT_EQ(offlineReputationChange(profit), change) << profit;
  EXPECT_EQ(onlineReputationChange(0), 1);
  EXPECT_EQ(onlineReputationChange(-1), -10);
}

}  // namespace
}  // namespace vandrel::auction
