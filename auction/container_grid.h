#pragma once
// The container grid's screen geometry and the pictures of what stands in it: the cell table
// `gridArray`, the item image path, where and how each object's picture is drawn, and the
// order in which the pictures stack. Plain rules; the game scene and the unpacking screen
// draw from them.
#include <optional>
#include <string>
#include <vector>

#include "shell/services/item.h"

namespace vandrel::auction {

// A cell's anchor point in the container group's coordinates (its origin is the centre of
// the empty container) and the scale of a picture anchored there. Rows run from far (small,
// high) to near (full size, low); the left column's negative xs mirrors its pictures.
struct GridCell {
  double xc = 0, yc = 0;
  double xs = 1, ys = 1;
};
// gridArray: the cell of key "11" to "34" (10 × column + row); none for any other key.
std::optional<GridCell> gridCell(int key);

// The key of a `position` text ("11" to "34"); none when it names no cell.
std::optional<int> cellKey(const std::optional<std::string>& position);

// "images/objects/" + img + "-" + variant + "-" + w + "x" + h + "@2x.png", the variant "c" for
// an object one column wide whose first cell is in column 2, "r" otherwise. Always the larger
// art scale, whatever the screen.
std::string itemImagePath(const ItemRecord& item, int firstCell);

// How one object's picture stands in the container group.
struct ObjectPlacement {
  std::string imageFile;
  double anchorX = 0.5, anchorY = 1;  // always at its bottom edge
  double x = 0, y = 0, xScale = 1, yScale = 1;
  int anchorCell = 0;  // the nearest row it covers in its first column
  int stackKey = 0;    // its first cell, or the anchor cell when it is more than a row deep
};
// Nothing when the object's position is not a cell or its depth runs past the near row.
std::optional<ObjectPlacement> placeObject(const ItemMeta& object);

// The order in which to bring the pictures to the front, as indexes into stackKeys: row by
// row from far to near, in each row the side columns first and then the centre, each group
// in list order. So nearer rows cover farther ones and the centre covers the sides.
std::vector<size_t> stackingOrder(const std::vector<int>& stackKeys);

}  // namespace vandrel::auction
