#include "engine/render/shelf_packer.h"

#include <algorithm>

namespace engine {

// Heights round up to a step that grows with them, so one shelf serves texts of one size
// whatever their letters, without wasting much on tall rectangles.
int ShelfPacker::heightClass(int h) {
  const int step = h <= 32 ? 4 : h <= 128 ? 16 : 64;
  return (h + step - 1) / step * step;
}

std::optional<PackedRect> ShelfPacker::takeFrom(Shelf& s, int w, int h) {
  for (size_t i = 0; i < s.free.size(); ++i) {
    Span& span = s.free[i];
    if (span.end - span.x < w) continue;
    PackedRect r{span.x, s.y, w, h};
    span.x += w;
    if (span.x == span.end) s.free.erase(s.free.begin() + static_cast<long>(i));
    ++s.placed;
    ++placed_;
    return r;
  }
  return std::nullopt;
}

std::optional<PackedRect> ShelfPacker::place(int w, int h) {
  if (w <= 0 || h <= 0 || w > size_ || h > size_) return std::nullopt;
  const int cls = std::min(heightClass(h), size_);
  for (Shelf& s : shelves_) {
    if (s.height == cls) {
      if (auto r = takeFrom(s, w, h)) return r;
    }
  }
  // An emptied shelf not much taller serves another height.
  for (Shelf& s : shelves_) {
    if (s.placed == 0 && s.height >= cls && s.height <= cls + cls / 2) {
      if (auto r = takeFrom(s, w, h)) return r;
    }
  }
  if (nextY_ + cls > size_) return std::nullopt;
  shelves_.push_back(Shelf{nextY_, cls, {{0, size_}}});
  nextY_ += cls;
  return takeFrom(shelves_.back(), w, h);
}

void ShelfPacker::release(const PackedRect& r) {
  auto it = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == r.y; });
  if (it == shelves_.end()) return;
  Shelf& s = *it;
  Span back{r.x, r.x + r.w};
  auto at = std::lower_bound(s.free.begin(), s.free.end(), back.x,
                             [](const Span& a, int x) { return a.x < x; });
  at = s.free.insert(at, back);
  if (at + 1 != s.free.end() && at->end == (at + 1)->x) {  // joins the one after
    at->end = (at + 1)->end;
    s.free.erase(at + 1);
  }
  if (at != s.free.begin() && (at - 1)->end == at->x) {  // and the one before
    (at - 1)->end = at->end;
    s.free.erase(at);
  }
  --s.placed;
  --placed_;
  // Empty shelves at the bottom give their rows back.
  while (!shelves_.empty() && shelves_.back().placed == 0) {
    nextY_ = shelves_.back().y;
    shelves_.pop_back();
  }
}

}  // namespace engine
