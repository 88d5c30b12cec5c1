/*
 * Works out the texts, prices and cell positions that the warehouse shows, keeping nothing between
 * calls. Cells are numbered from 1, and counting and placing them must use the same number of
 * columns.
 */
#include "warehouse/warehouse_figures.h"

#include <algorithm>
#include <cmath>

#include "shell/services/item_value.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::warehouse {

namespace {
// A half rounds up: 12.5 gives 13.
int64_t roundHalfUp(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }
}  // namespace

StatisticsRows statisticsRows(int64_t games, int64_t wins) {
  const int64_t lost = games - wins;
  int64_t winPct = 0, lostPct = 0;
  if (games != 0) {
    winPct = roundHalfUp(static_cast<double>(wins) / static_cast<double>(games) * 100);
    // Taken as the rest so that both add up to 100: 1 win in 8 games rounds to 13, leaving 87.
    lostPct = 100 - winPct;
  }
  if (wins == 0) winPct = 0;
  if (lost == 0) lostPct = 0;
  return {std::to_string(wins) + "/" + std::to_string(winPct) + "%",
          std::to_string(lost) + "/" + std::to_string(lostPct) + "%", std::to_string(games)};
}

std::string cutName(const std::string& name) {
  constexpr int64_t kLongest = 25;
  // Counts characters, not bytes; a Cyrillic letter takes two bytes in UTF-8.
  if (utf8len(name) <= kLongest) return name;
  return utf8sub(name, 1, kLongest) + "...";
}

std::string trophyList(const std::vector<int64_t>& ids) {
  constexpr size_t kShown = 15;
  std::string s;
  for (size_t i = 0; i < ids.size() && i < kShown; ++i) {
    if (i) s += ", ";
    s += std::to_string(ids[i]);
  }
  if (ids.size() > kShown) s += "...";
  return s;
}

int64_t repairCost(const ItemMeta& meta) {
  const double gap = static_cast<double>(idealPrice(meta) - calculateValue(meta));
  // Dividing as double keeps the fraction for ceil: a gap of 41 costs 5.
  return static_cast<int64_t>(std::ceil(gap / 10));
}

std::string bonusCountdownText(int64_t secLeft) {
  secLeft = std::max<int64_t>(secLeft, 0);
  const int64_t s = secLeft % 60;
  // Minutes are not split into hours: 3600 gives "60:00".
  return std::to_string(secLeft / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

int gridColumns(double contentWidth) {
  if (contentWidth > 1290) return 5;
  if (contentWidth > 1160) return 4;
  return 3;
}

CellCentre cellCentre(int n, int columns) {
  // Division rounded up: cell 4 of 3 columns is in row 2, column 1, at 85, 289.
  const int row = (n + columns - 1) / columns;
  const int column = n - (row - 1) * columns;
  return {85.0 + 160.0 * (column - 1), 95.0 + 194.0 * (row - 1)};
}

int cellCount(int64_t category, int ownedTiles, int64_t totalInCategory, int columns) {
  if (category == 0) return std::max(ownedTiles, 2 * columns);
  return static_cast<int>(totalInCategory) + 1;
}

}  // namespace vandrel::warehouse
