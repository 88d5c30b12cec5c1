#pragma once
// The unpacking screen's numbers without a screen: the sorting grid's geometry, the
// appraisal's tables and prices, the store rule and the settlement's reputation change.
#include <cstdint>
#include <string>

#include "engine/display/geometry.h"
#include "shell/services/item.h"

namespace vandrel::auction {

// Sorting grid: 2 columns, 3 above 1160 units of width, 4 above 1290.
int sortingColumns(double contentWidth);
// Every object, every box content and one more.
int sortingCellsNeeded(int objects, int boxContents);
// Rows times columns, every row full.
int sortingCellsMade(int cellsNeeded, int columns);
// Cell n (from 1), in the cell list's coordinates.
struct SortingCellCentre {
  double x, y;
};
SortingCellCentre sortingCellCentre(int n, int columns);
// How many columns' width of the plate shows: it moves left at 1160 and again at 1290.
int plateColumns(double contentWidth);

// Appraisal: the offer's factor by durability (1 to 10; outside, the nearest end).
double appraisalFactor(int64_t durability);
struct DemandLevel {
  int level;
  double factor;
  const char* textKey;
  engine::Color color;  // 0..1
};
// Roll 1 to 100: 1-20 low, 21-70 medium, 71-100 high.
DemandLevel demandLevel(int roll);
DemandLevel unknownDemand();
// `raterCost`: value x 0.01 rounded up, at least 1.
int64_t raterCost(int64_t value);
inline constexpr int64_t kAppraisalEnergy = 3;
// price x factor x demand factor x value amount, in this order, rounded up, at least 1.
int64_t appraisalOffer(const ItemMeta& item, double demandFactor);

// Store rule.
enum class StoreOutcome { Stored, AlreadyOwned, WarehouseFull };
// generalRows: rows of category 0; ownedAlready: a row of this item id exists.
StoreOutcome storeOutcome(const ItemRecord& item, int64_t generalRows, bool ownedAlready, int64_t capacity);

// Settlement: the reputation change for a profit.
int64_t offlineReputationChange(int64_t profit);
int64_t onlineReputationChange(int64_t profit);
// The one of the two that the auction's engine uses.
inline int64_t settlementReputationChange(int64_t profit, bool online) {
  return online ? onlineReputationChange(profit) : offlineReputationChange(profit);
}

}  // namespace vandrel::auction
