#pragma once
// Places rectangles in a square page, in rows ("shelves") of one height each, and takes them
// back: a freed place joins its free neighbours and is used again by the next rectangle of
// about its height, so texts that change every second keep landing in the same spot.
#include <optional>
#include <vector>

namespace engine {

struct PackedRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class ShelfPacker {
 public:
  explicit ShelfPacker(int size) : size_(size) {}

  // Nothing when the page has no room for it.
  std::optional<PackedRect> place(int w, int h);
  // r must be a rectangle place() gave and not yet released.
  void release(const PackedRect& r);
  bool empty() const { return placed_ == 0; }
  int size() const { return size_; }

 private:
  struct Span {
    int x, end;
  };
  struct Shelf {
    int y, height;
    std::vector<Span> free;  // in order of x, never touching
    int placed = 0;
  };
  static int heightClass(int h);
  std::optional<PackedRect> takeFrom(Shelf& s, int w, int h);

  int size_;
  int nextY_ = 0;  // below the last shelf
  int placed_ = 0;
  std::vector<Shelf> shelves_;  // in order of y
};

}  // namespace engine
