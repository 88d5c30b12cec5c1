/*
 * Checks the warehouse screen's pure calculations with tables of inputs and expected results:
 * statistics, shortened names, trophy lists, repair prices, the bonus countdown and the grid's
 * geometry. No scene or database is needed, so boundary values can be tried directly.
 */
#include "warehouse/warehouse_figures.h"

#include <gtest/gtest.h>

namespace vandrel::warehouse {
namespace {

TEST(WarehouseFigures, StatisticsRows) {
  struct Case {
    int64_t games, wins;
    const char *won, *lost, *total;
  };
  // The two percentages must add up to 100: 1 win in 8 is 12.5%, shown as 13%, and the losses take
  // 87%, not a second rounded 88%. With no games both are 0%.
  for (const Case& c : {Case{8, 1, "1/13%", "7/87%", "8"}, Case{0, 0, "0/0%", "0/0%", "0"},
                        Case{5, 5, "5/100%", "0/0%", "5"}, Case{3, 0, "0/0%", "3/100%", "3"}}) {
    const StatisticsRows r = statisticsRows(c.games, c.wins);
    EXPECT_EQ(r.won, c.won) << c.games << "/" << c.wins;
    EXPECT_EQ(r.lost, c.lost) << c.games << "/" << c.wins;
    EXPECT_EQ(r.total, c.total);
  }
}

TEST(WarehouseFigures, NameCutCountsCharactersNotBytes) {
  std::string cyr25, cyr26;
  for (int i = 0; i < 25; ++i) cyr25 += "Ж";
  cyr26 = cyr25 + "Я";
  // 25 letters are the longest name left whole, though they take 50 bytes here.
  EXPECT_EQ(cutName(cyr25), cyr25);
  EXPECT_EQ(cutName(cyr26), cyr25 + "...");
  EXPECT_EQ(cutName("Short"), "Short");
}

TEST(WarehouseFigures, TrophyList) {
  std::vector<int64_t> ids;
  for (int64_t i = 17; i >= 1; --i) ids.push_back(i);
  // Fifteen ids are listed, 17 down to 3, and the dots stand for the remaining two.
  EXPECT_EQ(trophyList(ids), "17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3...");
  EXPECT_EQ(trophyList({7}), "7");
  EXPECT_EQ(trophyList({}), "");
}

TEST(WarehouseFigures, RepairCost) {
  struct Case {
    int64_t price, durability, amount, hasValue, cost;
  };
  // Full durability does not make the cost zero: 100 costs 4 at 9 and at 10 alike. An item without
  // a value costs 0 whatever its price.
  for (const Case& c : {Case{10, 4, 1, 1, 2}, Case{100, 3, 1, 1, 13}, Case{80, 6, 1, 1, 4}, Case{50, 2, 4, 1, 25},
                        Case{100, 9, 1, 1, 4}, Case{100, 10, 1, 1, 4}, Case{500, 3, 1, 0, 0}}) {
    ItemMeta m;
    m.price = c.price;
    m.durability = c.durability;
    m.item_amount = c.amount;
    m.has_value = c.hasValue;
    EXPECT_EQ(repairCost(m), c.cost) << c.price << " at " << c.durability;
  }
}

TEST(WarehouseFigures, BonusCountdownText) {
  EXPECT_EQ(bonusCountdownText(3599), "59:59");
  // Minutes are not carried into hours, so a full hour reads 60:00.
  EXPECT_EQ(bonusCountdownText(3600), "60:00");
  EXPECT_EQ(bonusCountdownText(65), "1:05");
  EXPECT_EQ(bonusCountdownText(0), "0:00");
}

TEST(WarehouseFigures, GridGeometry) {
  EXPECT_EQ(gridColumns(1024), 3);
  EXPECT_EQ(gridColumns(1160), 3);
  EXPECT_EQ(gridColumns(1161), 4);
  EXPECT_EQ(gridColumns(1290), 4);
  EXPECT_EQ(gridColumns(1291), 5);
  EXPECT_EQ(gridColumns(1366), 5);
  EXPECT_EQ(gridColumns(1820), 5);  // 2560 x 1080
  struct Case {
    int64_t category;
    int owned;
    int64_t total;
    int columns, cells;
  };
  // General storage fills up to at least two rows: 2 items in 4 columns give 8 cells, none in 5
  // give 10, while 7 in 3 columns already exceed 6 and stay 7.
  for (const Case& c : {Case{0, 7, 0, 3, 7}, Case{0, 2, 0, 4, 8}, Case{0, 0, 0, 5, 10}, Case{3, 2, 5, 3, 6}})
    EXPECT_EQ(cellCount(c.category, c.owned, c.total, c.columns), c.cells);
  // Cell 7 of 3 columns: third row, first column.
  EXPECT_DOUBLE_EQ(cellCentre(7, 3).x, 85);
  // Cells count from 1, so cell 7 lies (7 - 1) / 3 = 2 rows below the first, at y 483.
  EXPECT_DOUBLE_EQ(cellCentre(7, 3).y, 95 + 2 * 194);
  EXPECT_DOUBLE_EQ(cellCentre(6, 5).x, 85);
  EXPECT_DOUBLE_EQ(cellCentre(5, 5).x, 85 + 4 * 160);
}

}  // namespace
}  // namespace vandrel::warehouse
