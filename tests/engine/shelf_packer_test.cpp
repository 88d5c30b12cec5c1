#include "engine/render/shelf_packer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using engine::PackedRect;
using engine::ShelfPacker;

namespace {

bool overlap(const PackedRect& a, const PackedRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Places and releases in a long random order: every place is inside the page and clear of
// every other one still held.
TEST(ShelfPacker, PlacesNeverOverlapAndStayInside) {
  ShelfPacker p(256);
  std::mt19937 rng(7);
  std::vector<PackedRect> held;
  for (int step = 0; step < 3000; ++step) {
    if (!held.empty() && rng() % 3 == 0) {
      size_t i = rng() % held.size();
      p.release(held[i]);
      held.erase(held.begin() + static_cast<long>(i));
      continue;
    }
    int w = 1 + int(rng() % 60), h = 1 + int(rng() % 40);
    auto r = p.place(w, h);
    if (!r) continue;
    ASSERT_EQ(r->w, w);
    ASSERT_EQ(r->h, h);
    ASSERT_TRUE(r->x >= 0 && r->y >= 0 && r->x + w <= 256 && r->y + h <= 256);
    for (const PackedRect& o : held) ASSERT_FALSE(overlap(*r, o)) << step;
    held.push_back(*r);
  }
  for (const PackedRect& r : held) p.release(r);
  EXPECT_TRUE(p.empty());
  EXPECT_TRUE(p.place(256, 256)) << "all rows given back";
}

// A text that changes every second lands where its last look was.
TEST(ShelfPacker, AFreedPlaceIsUsedAgainBySomethingOfItsHeight) {
  ShelfPacker p(128);
  auto a = p.place(40, 14);
  auto b = p.place(30, 14);
  ASSERT_TRUE(a && b);
  p.release(*a);
  auto again = p.place(38, 13);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->x, a->x);
  EXPECT_EQ(again->y, a->y);
  EXPECT_FALSE(p.place(129, 10));
  EXPECT_FALSE(p.place(0, 10));
}
