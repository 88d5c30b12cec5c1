/*
 * Checks how an object's cell and size become a picture file, an anchor, a screen position, a
 * scale and a stacking key, and how such keys are sorted for drawing. An object without a usable
 * place on the grid gets no placement at all.
 */
#include "auction/container_grid.h"

#include <gtest/gtest.h>

namespace vandrel::auction {
namespace {

// Sets only the fields that the layout depends on; the tests vary the rest themselves.
ItemMeta at(const char* position, int64_t w, int64_t h, const char* img = "lodka") {
  ItemMeta m;
  m.img = img;
  m.w = w;
  m.h = h;
  m.position = position;
  return m;
}

// The anchor is the middle of the object's first column, 0.5 / w: 0.25 for two columns. Objects
// starting in column 1 are mirrored by a negative xScale, which turns 0.25 into 0.75. Height moves
// the drawing cell to the last row covered, so 22 with three rows uses 22 + 2 = 24 for its place,
// scale and key. The file name keeps the original size, and only one-column objects in column 2
// take the c variant.
TEST(ContainerGrid, LayoutCases) {
  struct Case {
    const char* what;
    ItemMeta object;
    const char* path;
    double anchorX, x, y, xScale, yScale;
    int stackKey;
  };
  const Case cases[] = {
      {"two columns from column 1: mirrored, anchored at 0.75", at("11", 2, 1),
       "images/objects/lodka-r-2x1@2x.png", 0.75, -120, 93.7, -0.51, 0.51, 11},
      {"two columns from column 2: anchored at 0.25", at("21", 2, 1),
       "images/objects/lodka-r-2x1@2x.png", 0.25, 0, 93.7, 0.51, 0.51, 21},
      {"three columns from column 1", at("14", 3, 1), "images/objects/lodka-r-3x1@2x.png",
       1 - 0.5 / 3, -231.5, 348, -1, 1, 14},
      {"one column in column 2 takes the c picture", at("22", 1, 1),
       "images/objects/lodka-c-1x1@2x.png", 0.5, 0, 144.4, 0.602, 0.602, 22},
      {"cell 12 stands level with 22", at("12", 1, 1), "images/objects/lodka-r-1x1@2x.png", 0.5,
       -141.4, 144.4, -0.602, 0.602, 12},
      {"cell 32 too, on the right", at("32", 1, 1), "images/objects/lodka-r-1x1@2x.png", 0.5, 141.4,
       144.4, 0.602, 0.602, 32},
      {"two rows from 11 are drawn at 12 and stack with row 2", at("11", 1, 2),
       "images/objects/lodka-r-1x2@2x.png", 0.5, -141.4, 144.4, -0.602, 0.602, 12},
      {"three rows from 22 stand on 24", at("22", 1, 3), "images/objects/lodka-c-1x3@2x.png", 0.5,
       0, 348, 1, 1, 24},
      {"a near right cell", at("34", 1, 1), "images/objects/lodka-r-1x1@2x.png", 0.5, 231.5, 348, 1,
       1, 34},
  };
  for (const Case& c : cases) {
    const std::optional<ObjectPlacement> p = placeObject(c.object);
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(p->imageFile, c.path) << c.what;
    EXPECT_DOUBLE_EQ(p->anchorX, c.anchorX) << c.what;
    EXPECT_DOUBLE_EQ(p->anchorY, 1) << c.what;
    EXPECT_DOUBLE_EQ(p->x, c.x) << c.what;
    EXPECT_DOUBLE_EQ(p->y, c.y) << c.what;
    EXPECT_DOUBLE_EQ(p->xScale, c.xScale) << c.what;
    EXPECT_DOUBLE_EQ(p->yScale, c.yScale) << c.what;
    EXPECT_EQ(p->stackKey, c.stackKey) << c.what;
  }
}

// In turn: no position, column 4, row 0, a single digit, a letter, three rows from row 3 that
// would end in row 5, and a height of 0.
TEST(ContainerGrid, ObjectsWithoutAPlaceInTheGrid) {
  ItemMeta noPosition = at("11", 1, 1);
  noPosition.position.reset();
  for (const ItemMeta& m : {noPosition, at("41", 1, 1), at("10", 1, 1), at("1", 1, 1),
                            at("x2", 1, 1), at("13", 1, 3), at("22", 1, 0)})
    EXPECT_FALSE(placeObject(m)) << m.position.value_or("none") << " h " << m.h;
}

TEST(ContainerGrid, BoxOnlyItemsHaveNeitherVariantNorSize) {
  ItemRecord coin;
  coin.img = "moneta";
  coin.w = 0;
  coin.h = 1;
  EXPECT_EQ(boxItemImagePath(coin), "images/objects/moneta@2x.png");
}

// The result holds indexes into the input, farthest first. Here they stand for the keys 11, 21,
// 12, 14, 34, 24: rows come first, and within a row column 2 goes last, so that it lies on top.
TEST(ContainerGrid, NearerRowsStackOverFartherOnesAndTheCentreOverTheSides) {
  // 24, 14, 11, 21, 34, 12 in list order.
  EXPECT_EQ(stackingOrder({24, 14, 11, 21, 34, 12}), (std::vector<size_t>{2, 3, 5, 1, 4, 0}));
}

}  // namespace
}  // namespace vandrel::auction
