/*
 * Drives the container generator from its smallest rules up to whole containers: the class roll,
 * the candidate query, placing one item, filling a box, filling the grid, and the text form of the
 * result. Each test builds a small item cache, hands the generator a seeded random source and
 * reads back the objects, the taken cells and the running weight and price. The generator draws
 * from the caller's random source, so reseeding that source after construction restarts the
 * sequence. generateItems begins with an empty grid on each call, which lets one generator serve
 * many seeds, while direct calls to createItem and generateAttach add to what is already there
 * until clear is called.
 */
#include "auction/container_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "item_cache_fixture.h"
#include "shell/services/item_value.h"

namespace vandrel::auction {
namespace {

using auction_test::fixtureCache;
using auction_test::inEveryClass;
using auction_test::joined;

// A city that admits reputations up to 3 and 6, bronze cap 1000.
constexpr GenerationInputs kCity{.reputation = 3, .special_reputation = 6, .price = 1000};

// Weight 3 and price 100 are fixed so that totals can be worked out from the object count. Fields
// not set here, such as reputation and drop_rate, are filled in by the tests that need them.
ItemRecord gridItem(int64_t w, int64_t h, int64_t center = 1) {
  return ItemRecord{.id = 1,
                    .name = "thing",
                    .w = w,
                    .h = h,
                    .center = center,
                    .img = "thing",
                    .price = 100,
                    .weight = 3};
}

// For a container, item_amount is the largest number of slots that may be drawn, not a count of
// boxes.
ItemRecord boxItem(int64_t amount) {
  return ItemRecord{.id = 1,
                    .name = "box",
                    .w = 1,
                    .h = 1,
                    .img = "box",
                    .price = 50,
                    .can_contain_items = 1,
                    .item_amount = amount,
                    .weight = 10};
}

// Here item_amount is the most pieces one slot may hold. A width of 0 also keeps such an item from
// ever fitting on the grid.
ItemRecord boxOnly(int64_t price, int64_t amount) {
  return ItemRecord{.id = 1,
                    .name = "coin",
                    .w = 0,
                    .h = 1,
                    .img = "coin",
                    .price = price,
                    .located_only_in_box = 1,
                    .item_amount = amount,
                    .weight = 2};
}

ItemMeta withDurability(const ItemRecord& record, int64_t durability) {
  ItemMeta meta;
  // Assigns only the ItemRecord part, so the fields ItemMeta adds, such as position and attach,
  // stay unset until a test fills them.
  static_cast<ItemRecord&>(meta) = record;
  meta.durability = durability;
  return meta;
}

// Asks the generator about each of the 12 cells instead of deriving them from the objects, so the
// occupancy grid can be compared with the object list. A cell number is 10 x column + row: 11 is
// the first cell and 34 the last.
std::set<int> takenCells(const ContainerGenerator& gen) {
  std::set<int> cells;
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r)
      if (gen.cellTaken(10 * c + r)) cells.insert(10 * c + r);
  return cells;
}

std::vector<std::string> positions(const GeneratedContainer& c) {
  std::vector<std::string> out;
  // A missing position shows up as "-" so that it fails a comparison instead of going unnoticed.
  for (const auto& o : c.objectArray) out.push_back(o.position.value_or("-"));
  return out;
}

// Each band is probed at both of its edges, since a slip of one in a threshold would change a
// single roll. Luck lowers the thresholds by its own amount: a box slot reaches class 5 from 98
// without luck and from 98 - 20 = 78 with 20 points.
TEST(DropRate, ThresholdsOfGridCellsAndBoxSlots) {
  struct Case {
    Slot slot;
    int64_t luck;
    int64_t r;
    int64_t rate;
  };
  const Case cases[] = {
      // Grid cell, no luck: class 5 only on 100.
      {Slot::GridCell, 0, 100, 5},
      {Slot::GridCell, 0, 99, 4},
      {Slot::GridCell, 0, 97, 4},
      {Slot::GridCell, 0, 96, 3},
      {Slot::GridCell, 0, 82, 3},
      {Slot::GridCell, 0, 81, 2},
      {Slot::GridCell, 0, 50, 2},
      {Slot::GridCell, 0, 49, 1},
      {Slot::GridCell, 0, 1, 1},
      // Grid cell, 20 points: class 5 from 80 up, every band moved down by 20.
      {Slot::GridCell, 20, 80, 5},
      {Slot::GridCell, 20, 79, 4},
      {Slot::GridCell, 20, 77, 4},
      {Slot::GridCell, 20, 76, 3},
      {Slot::GridCell, 20, 62, 3},
      {Slot::GridCell, 20, 61, 2},
      {Slot::GridCell, 20, 30, 2},
      {Slot::GridCell, 20, 29, 1},
      // Box slot, no luck.
      {Slot::BoxSlot, 0, 100, 5},
      {Slot::BoxSlot, 0, 98, 5},
      {Slot::BoxSlot, 0, 97, 4},
      {Slot::BoxSlot, 0, 94, 4},
      {Slot::BoxSlot, 0, 93, 3},
      {Slot::BoxSlot, 0, 81, 3},
      {Slot::BoxSlot, 0, 80, 2},
      {Slot::BoxSlot, 0, 71, 2},
      {Slot::BoxSlot, 0, 70, 1},
      // Box slot, 20 points.
      {Slot::BoxSlot, 20, 78, 5},
      {Slot::BoxSlot, 20, 77, 4},
      {Slot::BoxSlot, 20, 51, 2},
      {Slot::BoxSlot, 20, 50, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dropRateFor(c.r, c.luck, c.slot), c.rate)
        << (c.slot == Slot::GridCell ? "grid" : "box") << " L=" << c.luck << " r=" << c.r;
}

TEST(DropRate, ChancesOverEveryRoll) {
  struct Case {
    Slot slot;
    int64_t luck;
    std::array<int, 5> percent;  // classes 1 to 5
  };
  const Case cases[] = {
      {Slot::GridCell, 0, {49, 32, 15, 3, 1}},
      {Slot::BoxSlot, 0, {70, 10, 13, 4, 3}},
      // Luck moves chances from class 1 to class 5 only.
      {Slot::GridCell, 20, {29, 32, 15, 3, 21}},
      {Slot::BoxSlot, 20, {50, 10, 13, 4, 23}},
  };
  for (const auto& c : cases) {
    std::array<int, 5> counted{};
    // Each of the 100 rolls is counted once, so the counts are exact percentages and no random
    // source is involved. Classes run from 1 to 5, hence the - 1 for the array index.
    for (int64_t r = 1; r <= 100; ++r) ++counted[dropRateFor(r, c.luck, c.slot) - 1];
    EXPECT_EQ(counted, c.percent) << (c.slot == Slot::GridCell ? "grid" : "box") << " L=" << c.luck;
  }
}

// An item passes when its reputation is at most the city's or exactly the special one. The special
// value is not a second upper limit: with 3 and 6, a reputation of 4 is refused although it is
// below 6.
TEST(CandidateQuery, AdmitsByClassReputationPriceAndPlace) {
  auto item = [](int64_t id, int64_t reputation, int64_t price, int64_t rate = 1,
                 int64_t boxOnlyFlag = 0) {
    return ItemRecord{.id = id,
                      .name = "n",
                      .w = 1,
                      .h = 1,
                      .img = "i",
                      .price = price,
                      .located_only_in_box = boxOnlyFlag,
                      .item_amount = 1,
                      .reputation = reputation,
                      .drop_rate = rate};
  };
  auto cache = fixtureCache({
      item(1, 3, 1000),        // at the city's reputation and the bronze cap
      item(2, 4, 10),          // above the reputation, not the special one
      item(3, 6, 10),          // the special reputation
      item(4, 7, 10),          // above both
      item(5, 1, 1500),        // only under the silver cap of 1000 x 1.5
      item(6, 1, 1501),        // over every cap here
      item(7, 1, 10, 2),       // another class
      item(8, 1, 10, 1, 1),    // box-only
      item(9, 6, 1500, 1, 1),  // box-only, special reputation, silver price
  });
  std::mt19937 random(1);
  ContainerGenerator gen(*cache, random, kCity);
  auto ids = [&](int64_t rate, Slot slot, double ratio) {
    std::vector<int64_t> out;
    for (const auto& r : gen.candidateQuery(rate, slot, ratio)) out.push_back(r.id);
    return out;
  };
  // Item 1 sits exactly on both limits and is admitted. Item 5 costs 1500 and misses the cap of
  // 1000. The comparison also fixes the order of the rows, by rising id.
  EXPECT_EQ(ids(1, Slot::GridCell, 1), (std::vector<int64_t>{1, 3}));
  // The ratio raises the cap to 1500, which lets item 5 in at the exact limit and still keeps item
  // 6 out at 1501.
  EXPECT_EQ(ids(1, Slot::GridCell, 1.5), (std::vector<int64_t>{1, 3, 5}));
  EXPECT_EQ(ids(2, Slot::GridCell, 1), (std::vector<int64_t>{7}));
  // No item has class 3, so even a cap of 10000 yields an empty list.
  EXPECT_EQ(ids(3, Slot::GridCell, 10), (std::vector<int64_t>{}));
  EXPECT_EQ(ids(1, Slot::BoxSlot, 1), (std::vector<int64_t>{8}));
  // Box slots see only box-only items and grid cells only the others, so item 8 and item 9 never
  // appear in the grid results above.
  EXPECT_EQ(ids(1, Slot::BoxSlot, 1.5), (std::vector<int64_t>{8, 9}));
  // The rows come back whole, text as text.
  const auto rows = gen.candidateQuery(1, Slot::BoxSlot, 1.5);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].price, 1500);
  EXPECT_EQ(rows[1].reputation, 6);
  EXPECT_EQ(rows[1].name, "n");
}

TEST(CreateItem, FitTests) {
  struct Case {
    int cell;
    int64_t w, h, center;
    bool fits;
  };
  const Case cases[] = {
      // Two columns never start in column 3.
      {11, 2, 1, 1, true},
      {24, 2, 1, 1, true},
      {31, 2, 1, 1, false},
      {34, 2, 1, 1, false},
      // Two rows never start in row 4.
      {13, 1, 2, 1, true},
      {33, 1, 2, 1, true},
      {14, 1, 2, 1, false},
      {24, 1, 2, 1, false},
      // Three columns only from column 1; four rows only from row 1.
      {11, 3, 1, 1, true},
      {14, 3, 1, 1, true},
      {21, 3, 1, 1, false},
      {31, 3, 1, 1, false},
      {31, 1, 4, 1, true},
      {32, 1, 4, 1, false},
      {11, 3, 4, 1, true},
      {12, 3, 4, 1, false},
      // Centre 0 never first in column 2, but a two-wide one may start in column 1.
      {21, 1, 1, 0, false},
      {24, 1, 1, 0, false},
      {11, 1, 1, 0, true},
      {34, 1, 1, 0, true},
      {12, 2, 1, 0, true},
      {22, 2, 1, 0, false},
      {22, 1, 1, 1, true},
      {22, 2, 2, 1, true},
      // Too big for the grid, or without a size.
      {11, 4, 1, 1, false},
      {11, 1, 5, 1, false},
      {11, 0, 1, 1, false},
      {11, 1, 0, 1, false},
  };
  for (const auto& c : cases) {
    // An empty cache is enough, because fits and createItem work on the item they are given. A new
    // generator for each case keeps earlier placements from blocking a cell.
    auto cache = fixtureCache({});
    std::mt19937 random(1);
    ContainerGenerator gen(*cache, random, kCity);
    const auto item = withDurability(gridItem(c.w, c.h, c.center), 6);
    SCOPED_TRACE(testing::Message()
                 << "cell " << c.cell << " " << c.w << "x" << c.h << " center " << c.center);
    EXPECT_EQ(gen.fits(c.cell, item), c.fits);
    // createItem has to agree with fits: it reports success exactly when the item could be placed,
    // and only then changes the container.
    EXPECT_EQ(gen.createItem(c.cell, item, 1), c.fits);
    std::set<int> covered;
    if (c.fits) {
      // Moving one column right adds 10 and one row on adds 1. A 2x2 item at 22 therefore covers
      // 22, 23, 32 and 33.
      for (int i = 0; i < c.w; ++i)
        for (int j = 0; j < c.h; ++j) covered.insert(c.cell + 10 * i + j);
      ASSERT_EQ(gen.container().objectArray.size(), 1u);
      EXPECT_EQ(gen.container().objectArray[0].position, std::to_string(c.cell));
      EXPECT_EQ(gen.container().itemsWeight, 3);
      EXPECT_EQ(gen.container().itemsPrice, 100);
    } else {
      // A failed test changes nothing.
      EXPECT_TRUE(gen.container().objectArray.empty());
      EXPECT_EQ(gen.container().itemsWeight, 0);
      EXPECT_EQ(gen.container().itemsPrice, 0);
    }
    // Compared for refused items too, where the expected set is empty: a refusal must not leave
    // some cells marked.
    EXPECT_EQ(takenCells(gen), covered);
  }
}

// An item's whole rectangle must be free, not just the cell it starts in. Cell 22 is filled first,
// and the later items reach it from the left, from the row before and from the diagonal.
TEST(CreateItem, NeverTakesATakenCell) {
  auto cache = fixtureCache({});
  std::mt19937 random(1);
  ContainerGenerator gen(*cache, random, kCity);
  ASSERT_TRUE(gen.createItem(22, withDurability(gridItem(1, 1), 5), 1));
  EXPECT_FALSE(gen.createItem(22, withDurability(gridItem(1, 1), 5), 1));
  EXPECT_FALSE(gen.createItem(12, withDurability(gridItem(2, 1), 5), 1));  // reaches 22
  EXPECT_FALSE(gen.createItem(21, withDurability(gridItem(1, 2), 5), 1));  // reaches 22
  EXPECT_FALSE(gen.createItem(11, withDurability(gridItem(2, 2), 5), 1));  // 22 inside
  // Covers 11 and 12, both still free after the refusals, so this also shows that a refused item
  // left no cell marked.
  EXPECT_TRUE(gen.createItem(11, withDurability(gridItem(1, 2), 5), 1));
  // Objects are listed in the order they were placed, not by cell number, and the refused ones are
  // absent.
  EXPECT_EQ(positions(gen.container()), (std::vector<std::string>{"22", "11"}));
  EXPECT_EQ(takenCells(gen), (std::set<int>{11, 12, 22}));
}

TEST(GenerateItems, CoveredCellsAreSkipped) {
  // One item fills the whole grid: the visit draws for the first cell and for no other.
  auto cache = fixtureCache(inEveryClass(gridItem(3, 4), 1));
  // Two sources with the same seed: the generator uses one, and the test replays the expected
  // draws on the other.
  std::mt19937 random(42), reference(42);
  ContainerGenerator gen(*cache, random, kCity);
  const auto c = gen.generateItems(1);
  EXPECT_EQ(positions(c), (std::vector<std::string>{"11"}));
  // Replays what cell 11 should consume: one class roll, then one draw from 1 to 10, the range of
  // durability. Choosing from a list with a single candidate must not use up a draw.
  rollDropRate(reference, 0, Slot::GridCell);
  drawUniform(reference, 1, 10);
  // Compares the next number of both sources. One extra draw for any of the 11 covered cells would
  // put them out of step.
  EXPECT_EQ(random(), reference());
}

// The 1x1 item exists in each class and may stand in any cell, so no free cell can be left without
// a candidate, whatever the larger items did before.
TEST(GenerateItems, FillsEveryCellWhenASingleCellItemIsAlwaysAdmitted) {
  auto cache =
      fixtureCache(joined(joined(inEveryClass(gridItem(2, 2), 1), inEveryClass(gridItem(1, 1), 11)),
                          inEveryClass(gridItem(1, 3, 0), 21)));
  std::mt19937 random(7);
  ContainerGenerator gen(*cache, random, kCity);
  for (int seed = 0; seed < 200; ++seed) {
    random.seed(seed);
    const auto c = gen.generateItems(1);
    int64_t cells = 0;
    for (const auto& o : c.objectArray) cells += o.w * o.h;
    EXPECT_EQ(cells, 12) << seed;  // objects never overlap, and every cell is covered
    // Area and taken cells are both needed. Twelve distinct cells with a total area of 12 leave no
    // room for an overlap, which would make the area larger than the number of cells.
    EXPECT_EQ(takenCells(gen).size(), 12u) << seed;
  }
}

TEST(GenerateItems, ACellNoAdmittedItemFitsStaysEmpty) {
  // Two-wide items that may not stand first in the centre: each row gets one in column 1,
  // column 2 is covered by it, and column 3 finds nothing that fits.
  auto cache = fixtureCache(inEveryClass(gridItem(2, 1, 0), 1));
  std::mt19937 random(3);
  ContainerGenerator gen(*cache, random, kCity);
  for (int seed = 0; seed < 20; ++seed) {
    random.seed(seed);
    const auto c = gen.generateItems(1);
    EXPECT_EQ(positions(c), (std::vector<std::string>{"11", "12", "13", "14"})) << seed;
    // Cells 31 to 34 are free but too near the edge: a two-wide item there would reach a fourth
    // column.
    for (int row = 1; row <= kRows; ++row) EXPECT_FALSE(gen.cellTaken(30 + row)) << seed;
    // Four items of weight 3, one for each row.
    EXPECT_EQ(c.itemsWeight, 12);
  }
}

// Each case shuts items out by a different rule: an empty cache, reputation, price, place or size.
// All of them must end in the same clean empty container, and generateItems must still return when
// no cell can be filled.
TEST(GenerateItems, EndsWithAnEmptyContainerWhenNothingIsAdmittedOrFits) {
  struct Case {
    const char* what;
    std::vector<ItemRecord> items;
  };
  auto above = gridItem(1, 1);
  above.reputation = 5;  // neither the city's 3 nor its special 6
  auto dear = gridItem(1, 1);
  // One above the cap of 1000 x 1.
  dear.price = 1001;
  const Case cases[] = {
      {"no items", {}},
      {"reputation above the city's", inEveryClass(above, 1)},
      {"dearer than the cap", inEveryClass(dear, 1)},
      {"box-only items", inEveryClass(boxOnly(10, 1), 1)},
      {"too wide for the grid", inEveryClass(gridItem(4, 1), 1)},
  };
  for (const auto& c : cases) {
    auto cache = fixtureCache(c.items);
    std::mt19937 random(11);
    ContainerGenerator gen(*cache, random, kCity);
    const auto container = gen.generateItems(1);
    EXPECT_TRUE(container.objectArray.empty()) << c.what;
    EXPECT_EQ(container.itemsWeight, 0) << c.what;
    EXPECT_EQ(container.itemsPrice, 0) << c.what;
    EXPECT_TRUE(takenCells(gen).empty()) << c.what;
    // An empty container is still written as a list, which decodeObjectArray can read back.
    EXPECT_EQ(encodeObjectArray(container.objectArray), "[]") << c.what;
  }
}

TEST(GenerateItems, ClassesWithoutItemsLeaveTheirCellsEmpty) {
  // Only class 1 has an item: the cells that roll another class stay empty.
  auto only = gridItem(1, 1);
  only.drop_rate = 1;
  auto cache = fixtureCache({only});
  std::mt19937 random(5);
  ContainerGenerator gen(*cache, random, kCity);
  // Starts at a full grid, so it drops only if some container really has a gap. Without luck a
  // grid cell rolls class 1 in 49 of 100 cases, so about 6 of the 12 cells are filled on average.
  size_t fewest = 12;
  for (int seed = 0; seed < 50; ++seed) {
    random.seed(seed);
    const auto c = gen.generateItems(1);
    fewest = std::min(fewest, c.objectArray.size());
    // The item is 1x1, so each object accounts for exactly one taken cell and a failed roll must
    // mark none.
    EXPECT_EQ(takenCells(gen).size(), c.objectArray.size());
    EXPECT_EQ(c.itemsWeight, 3 * static_cast<int64_t>(c.objectArray.size()));
  }
  EXPECT_LT(fewest, 12u);
}

// The mix of sizes, boxes and box-only items makes many kinds of draw take part, so the repeat
// covers them together.
TEST(GenerateItems, ASeededGeneratorRepeatsItsContainer) {
  auto cache = fixtureCache(
      joined(joined(inEveryClass(gridItem(1, 1), 1), inEveryClass(gridItem(2, 1, 0), 11)),
             joined(inEveryClass(boxItem(3), 21), inEveryClass(boxOnly(20, 9), 31))));
  std::mt19937 random(0);
  ContainerGenerator gen(*cache, random, kCity);
  random.seed(1234);
  const auto first = encodeObjectArray(gen.generateItems(1.5).objectArray);
  // Runs on from where the first container left the random source, without reseeding. It has to
  // differ, or the equality after the reseed would prove nothing.
  const auto second = encodeObjectArray(gen.generateItems(1.5).objectArray);
  random.seed(1234);
  EXPECT_EQ(encodeObjectArray(gen.generateItems(1.5).objectArray), first);
  EXPECT_NE(first, second);
}

TEST(GenerateAttach, SlotsRunFromOneToTheBoxAmount) {
  auto cache = fixtureCache(inEveryClass(boxOnly(10, 1), 1));
  std::mt19937 random(9);
  ContainerGenerator gen(*cache, random, kCity);
  for (int64_t amount : {1, 4}) {
    std::set<size_t> sizes;
    // With at most four possible sizes, 300 tries reach each of them. The set then shows both that
    // no size is missing and that none lies outside the range.
    for (int i = 0; i < 300; ++i)
      sizes.insert(gen.generateAttach(withDurability(boxItem(amount), 5), 1).size());
    std::set<size_t> expected;
    for (int64_t n = 1; n <= amount; ++n) expected.insert(static_cast<size_t>(n));
    // Every slot finds an item here, so the contents count the slots.
    EXPECT_EQ(sizes, expected) << "box of " << amount;
  }
}

// A slot's amount is drawn from 1 up to the smaller of the item's own amount and ceil(city price x
// ratio / 10 / item price). Rounding up keeps the cap at 1 or more for dear items, and a price of
// 0 skips the division.
TEST(GenerateAttach, AmountIsCappedByOwnAmountAndPrice) {
  struct Case {
    double cityPrice, ratio;
    int64_t itemPrice, ownAmount, most;
  };
  const Case cases[] = {
      {1000, 1, 30, 10, 4},    // ceil(1000 / 10 / 30) = ceil(3.33) = 4
      {1000, 1, 30, 2, 2},     // its own amount is smaller
      {1000, 1.5, 30, 10, 5},  // ceil(1500 / 10 / 30) = 5
      {1000, 1, 1000, 5, 1},   // ceil(0.1) = 1
      {1000, 1, 0, 7, 7},      // a free item has no cap
      {10, 1, 0, 12, 12},
  };
  for (const auto& c : cases) {
    auto cache = fixtureCache(inEveryClass(boxOnly(c.itemPrice, c.ownAmount), 1));
    std::mt19937 random(17);
    GenerationInputs city = kCity;
    city.price = c.cityPrice;
    ContainerGenerator gen(*cache, random, city);
    std::set<int64_t> amounts;
    for (int i = 0; i < 400; ++i) {
      // generateAttach adds its contents to the container's totals. Without clearing, the price
      // compared below would be the sum of all rounds so far.
      gen.clear();
      const auto contents = gen.generateAttach(withDurability(boxItem(1), 5), c.ratio);
      ASSERT_EQ(contents.size(), 1u);
      amounts.insert(contents[0].item_amount);
      EXPECT_GE(contents[0].durability, 1);
      EXPECT_LE(contents[0].durability, 10);
      // Contents lie in a box and not on the grid, so they carry no position.
      EXPECT_FALSE(contents[0].position);
      EXPECT_EQ(gen.container().itemsPrice, calculateValue(contents[0]));
    }
    std::set<int64_t> expected;
    // Each amount up to the cap must occur. Checking only the maximum would miss a draw that skips
    // low values.
    for (int64_t a = 1; a <= c.most; ++a) expected.insert(a);
    EXPECT_EQ(amounts, expected) << "city " << c.cityPrice << " ratio " << c.ratio << " price "
                                 << c.itemPrice << " own " << c.ownAmount;
  }
}

TEST(GenerateAttach, ASlotWhoseClassHasNothingAddsNothing) {
  auto only = boxOnly(10, 1);
  // A box slot without luck rolls class 5 on 98 to 100 only, so about 3 slots in 100 find the item
  // and the others must be passed over.
  only.drop_rate = 5;
  auto cache = fixtureCache({only});
  std::mt19937 random(21);
  ContainerGenerator gen(*cache, random, kCity);
  // The start value 9 is above the 3 slots this box can have, so the first round always replaces
  // it.
  size_t most = 0, fewest = 9;
  for (int i = 0; i < 300; ++i) {
    const auto n = gen.generateAttach(withDurability(boxItem(3), 5), 1).size();
    most = std::max(most, n);
    fewest = std::min(fewest, n);
  }
  EXPECT_EQ(fewest, 0u);
  EXPECT_LE(most, 3u);
}

TEST(GenerateItems, BoxesCarryTheirContentsInTheTotals) {
  auto cache = fixtureCache(joined(inEveryClass(boxItem(1), 1), inEveryClass(boxOnly(30, 10), 11)));
  std::mt19937 random(0);
  ContainerGenerator gen(*cache, random, kCity);
  for (int seed = 0; seed < 50; ++seed) {
    random.seed(seed);
    const auto c = gen.generateItems(1);
    // The box is 1x1 and present in each class, while the box-only item is kept off the grid. All
    // 12 objects are therefore boxes.
    ASSERT_EQ(c.objectArray.size(), 12u);
    int64_t weight = 0, price = 0;
    for (const auto& box : c.objectArray) {
      ASSERT_TRUE(box.attach);
      ASSERT_EQ(box.attach->size(), 1u);  // a box of item_amount 1 gets one slot
      const auto& content = box.attach->front();
      // The cap is ceil(1000 / 10 / 30) = 4, below the item's own amount of 10.
      EXPECT_LE(content.item_amount, 4);
      // Contents weigh once per piece, but the box weighs once, because its item_amount stands for
      // slots. A box with four pieces gives 10 + 2 x 4 = 18.
      weight += box.weight + content.weight * content.item_amount;
      // calculateValue gets the whole content record, amount included, so the result is not
      // multiplied by the amount here.
      price += calculateValue(box) + calculateValue(content);
    }
    EXPECT_EQ(c.itemsWeight, weight);
    EXPECT_EQ(c.itemsPrice, price);
  }
}

TEST(ObjectArrayText, KeepsPositionAsTextAndRoundTrips) {
  ItemMeta chair = withDurability(gridItem(1, 2), 4);
  // Quotes and non-ASCII letters must survive escaping in both directions.
  chair.name = "Стул \"5\"";
  chair.position = "13";
  ItemMeta box = withDurability(boxItem(2), 9);
  box.position = "21";
  box.attach = std::vector<ItemMeta>{withDurability(boxOnly(30, 3), 2)};
  ItemMeta empty = withDurability(boxItem(1), 5);
  empty.position = "34";
  // A box that got nothing has an empty list, which is different from an object without attach.
  // The text has to keep the two apart.
  empty.attach = std::vector<ItemMeta>{};
  const std::vector<ItemMeta> objects{chair, box, empty};

  const auto text = encodeObjectArray(objects);
  EXPECT_NE(text.find("\"position\":\"13\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"position\":\"21\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"attach\":[]"), std::string::npos) << text;
  const auto decoded = decodeObjectArray(text);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), 3u);
  EXPECT_EQ((*decoded)[0].name, "Стул \"5\"");
  EXPECT_EQ((*decoded)[0].position, "13");
  EXPECT_EQ((*decoded)[0].durability, 4);
  ASSERT_TRUE((*decoded)[1].attach);
  EXPECT_EQ((*decoded)[1].attach->at(0).item_amount, 3);
  // A position that was never set must come back unset, not as an empty text.
  EXPECT_FALSE((*decoded)[1].attach->at(0).position);
  EXPECT_TRUE((*decoded)[2].attach && (*decoded)[2].attach->empty());
  // Encoding again gives the same text, which also covers the fields not compared one by one
  // above.
  EXPECT_EQ(encodeObjectArray(*decoded), text);
}

// One wrong element refuses the whole text: "[{}, 2]" gives no partial list. Cut-off JSON and a
// bare null are refused as well.
TEST(ObjectArrayText, RefusesWhatIsNotAListOfObjects) {
  for (const char* bad : {"", "{}", "[1]", "[{}, 2]", "[{\"id\":1}", "null"})
    EXPECT_FALSE(decodeObjectArray(bad)) << bad;
  // An empty list is a valid result, so callers can tell it from a refusal by whether the optional
  // holds a value.
  ASSERT_TRUE(decodeObjectArray("[]"));
  EXPECT_TRUE(decodeObjectArray("[]")->empty());
}

}  // namespace
}  // namespace vandrel::auction
