#pragma once
// The warehouse's numbers and texts that do not depend on the screen: statistics rows, the
// name cut, the trophy list, the repair price, the bonus countdown and the grid's geometry.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/services/item.h"

namespace vandrel::warehouse {

struct StatisticsRows {
  std::string won, lost, total;  // "1/13%", "7/87%", "8"
};
StatisticsRows statisticsRows(int64_t games, int64_t wins);

// More than 25 characters: the first 25 and "...".
std::string cutName(const std::string& name);

// The first 15 ids joined by ", ", then "..." when there are more. ids highest first.
std::string trophyList(const std::vector<int64_t>& ids);

// Energy of a repair: (ideal price - value) / 10, rounded up.
int64_t repairCost(const ItemMeta& meta);

// "59:59", "1:05", "0:00"; seconds below 0 show "0:00".
std::string bonusCountdownText(int64_t secLeft);

// The grid: 5 columns above 1290 units of width, 4 above 1160, else 3. A wider screen keeps
// five, centred in what the profile column leaves (warehouse_layout.h).
int gridColumns(double contentWidth);
struct CellCentre {
  double x, y;
};
// Cell n (from 1) in the scroll view's content.
CellCentre cellCentre(int n, int columns);
// General storage: the owned tiles, but at least two rows; a collection: its items and the
// bonus tile.
int cellCount(int64_t category, int ownedTiles, int64_t totalInCategory, int columns);

}  // namespace vandrel::warehouse
