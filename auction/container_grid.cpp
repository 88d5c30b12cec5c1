/*
 * Works out how an object in a container is drawn: its picture, point, scale and anchor, and its
 * turn among the others. placeObject reads the position text into a cell key, steps to the
 * object's nearest row and looks that cell up in the table; stackingOrder sorts objects by their
 * stack keys.
 */
#include "auction/container_grid.h"

#include <array>

#include "auction/container_generator.h"

namespace vandrel::auction {

namespace {
// gridArray, tied to the empty-container art: its floor runs from row 1 at y 93.7 to row 4 at
// y 348, and the side columns spread out as the rows come nearer.
constexpr std::array<GridCell, kColumns * kRows> kGrid{{
    {-120, 93.7, -0.51, 0.51},
    {-141.4, 144.4, -0.602, 0.602},
    {-176, 224, -0.753, 0.753},
    {-231.5, 348, -1, 1},
    {0, 93.7, 0.51, 0.51},
    {0, 144.4, 0.602, 0.602},
    {0, 224, 0.753, 0.753},
    {0, 348, 1, 1},
    {120, 93.7, 0.51, 0.51},
    {141.4, 144.4, 0.602, 0.602},
    {176, 224, 0.753, 0.753},
    {231.5, 348, 1, 1},
}};
constexpr int kCentreColumn = 2;
constexpr int kLeftColumn = 1;

int column(int key) { return key / 10; }
int row(int key) { return key % 10; }
}  // namespace

std::optional<GridCell> gridCell(int key) {
  if (!isCell(key)) return std::nullopt;
  // The table runs column by column: key 23 gives 1 × 4 + 2 = 6, the centre cell at y 224.
  return kGrid[static_cast<size_t>((column(key) - 1) * kRows + (row(key) - 1))];
}

std::optional<int> cellKey(const std::optional<std::string>& position) {
  if (!position || position->size() != 2) return std::nullopt;
  const char c = (*position)[0], r = (*position)[1];
  if (c < '0' || c > '9' || r < '0' || r > '9') return std::nullopt;
  const int key = (c - '0') * 10 + (r - '0');
  if (!isCell(key)) return std::nullopt;
  return key;
}

std::string itemImagePath(const ItemRecord& item, int firstCell) {
  return gridItemImagePath(item, item.w == 1 && column(firstCell) == kCentreColumn);
}

std::optional<ObjectPlacement> placeObject(const ItemMeta& object) {
  const std::optional<int> k = cellKey(object.position);
  if (!k || object.h < 1 || object.w < 1) return std::nullopt;
  // The position names the far row and the object stands on its near one: key 12 with height 3 is
  // anchored at 14. From 13 it would need row 5 and gets no placement.
  const int anchorCell = *k + static_cast<int>(object.h) - 1;
  const std::optional<GridCell> cell = row(anchorCell) <= kRows ? gridCell(anchorCell) : std::nullopt;
  if (!cell) return std::nullopt;
  ObjectPlacement p;
  p.imageFile = itemImagePath(object, *k);
  const double w = static_cast<double>(object.w);
  // The anchor is the middle of the object's first cell: for width 2, 0.25 from the left, or 0.75
  // in the left column, where the negative scale mirrors the picture.
  if (object.w >= 2) p.anchorX = column(*k) == kLeftColumn ? 1 - 0.5 / w : 0.5 / w;
  p.x = cell->xc;
  p.y = cell->yc;
  p.xScale = cell->xs;
  p.yScale = cell->ys;
  p.anchorCell = anchorCell;
  p.stackKey = object.h > 1 ? anchorCell : *k;
  return p;
}

// Far rows come first, and within a row the sides before the centre: keys 24, 14, 21, 31 give the
// indices 3, 2, 1, 0. Equal keys keep their given order.
std::vector<size_t> stackingOrder(const std::vector<int>& stackKeys) {
  std::vector<size_t> order;
  for (int r = 1; r <= kRows; ++r) {
    for (bool centre : {false, true}) {
      for (size_t i = 0; i < stackKeys.size(); ++i) {
        const int key = stackKeys[i];
        if (row(key) == r && (column(key) == kCentreColumn) == centre) order.push_back(i);
      }
    }
  }
  return order;
}

}  // namespace vandrel::auction
