/*
 * Plain arithmetic and lookup tables for the unpacking screen: each function works from its
 * arguments alone and changes nothing. Cells are counted from 1, and prices are computed in double
 * and then rounded up.
 */
#include "auction/unpacking_figures.h"

#include <algorithm>
#include <cmath>

#include "engine/json/number_text.h"
#include "shell/services/item_value.h"

namespace vandrel::auction {

int sortingColumns(double contentWidth) {
  if (contentWidth > 1290) return 4;
  if (contentWidth > 1160) return 3;
  return 2;
}

int sortingCellsNeeded(int objects, int boxContents) { return 1 + objects + boxContents; }

int sortingCellsMade(int cellsNeeded, int columns) {
  // Rounds up: 10 cells in 3 columns take (10 + 2) / 3 = 4 rows, so 12 cells are made.
  const int rows = (cellsNeeded + columns - 1) / columns;
  return rows * columns;
}

SortingCellCentre sortingCellCentre(int n, int columns) {
  // Cell 5 in 2 columns: row (5 + 1) / 2 = 3, column 5 - 4 = 1, centre (85, 495).
  const int row = (n + columns - 1) / columns;
  const int column = n - (row - 1) * columns;
  return {85.0 + 160.0 * (column - 1), 115.0 + 190.0 * (row - 1)};
}

int plateColumns(double contentWidth) {
  if (contentWidth >= 1290) return 4;
  if (contentWidth >= 1160) return 3;
  return 2;
}

double appraisalFactor(int64_t durability) {
  static constexpr double kFactors[] = {0.1, 0.2, 0.3, 0.7, 0.9, 1, 1.1, 1.15, 1.2, 1.25};
  const int64_t d = std::clamp<int64_t>(durability, 1, 10);
  return kFactors[d - 1];
}

DemandLevel demandLevel(int roll) {
  if (roll <= 20) return {1, 1, "low", {250.0 / 255, 76.0 / 255, 3.0 / 255, 1}};
  if (roll <= 70) return {2, 1.5, "medium", {1, 194.0 / 255, 3.0 / 255, 1}};
  return {3, 2, "high", {160.0 / 255, 230.0 / 255, 95.0 / 255, 1}};
}

DemandLevel unknownDemand() { return {0, 0, "unknown", {128.0 / 255, 128.0 / 255, 128.0 / 255, 1}}; }

int64_t raterCost(int64_t value) {
  const auto fee = static_cast<int64_t>(std::ceil(static_cast<double>(value) * 0.01));
  return std::max<int64_t>(fee, 1);
}

int64_t appraisalOffer(const ItemMeta& item, double demandFactor) {
  // Price 101, durability 6 (factor 1), medium demand (1.5) and value amount 1 give 151.5, so the
  // offer is 152.
  const double product = static_cast<double>(item.price) * appraisalFactor(item.durability) * demandFactor *
                         static_cast<double>(valueAmount(item));
  return std::max<int64_t>(engine::clampToInt64(std::ceil(product)), 1);
}

StoreOutcome storeOutcome(const ItemRecord& item, int64_t generalRows, bool ownedAlready, int64_t capacity) {
  int64_t count = generalRows;
  bool owned = false;
  if (item.category > 0) {
    // The general rows do not count against a collection item; with 0 here, any capacity above 0
    // admits it unless it is owned.
    count = 0;
    owned = ownedAlready;
  }
  if (!owned && count < capacity) return StoreOutcome::Stored;
  return owned ? StoreOutcome::AlreadyOwned : StoreOutcome::WarehouseFull;
}

int64_t offlineReputationChange(int64_t profit) {
  const double k = profit >= 0 ? 1 : 0.5;
  // A loss weighs half: 25 gives 2.5, so 3, while -25 gives -1.25, so -1. A loss of 10 would round
  // up to zero, which the next line turns into -1.
  auto change = static_cast<int64_t>(std::ceil(static_cast<double>(profit) * k / 10));
  if (profit < 0 && change == 0) change = -1;
  return change;
}

int64_t onlineReputationChange(int64_t profit) { return profit >= 0 ? 1 : -10; }

}  // namespace vandrel::auction
