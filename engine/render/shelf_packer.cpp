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
  // An emptied shelf serves another height; what it has to spare becomes an empty shelf of
  // its own below it.
  for (size_t i = 0; i < shelves_.size(); ++i) {
    Shelf& s = shelves_[i];
    if (s.placed != 0 || s.height < cls) continue;
    if (s.height > cls) {
      Shelf rest{s.y + cls, s.height - cls, {{0, size_}}};
      s.height = cls;
      shelves_.insert(shelves_.begin() + static_cast<long>(i) + 1, rest);
    }
    return takeFrom(shelves_[i], w, h);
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
  if (s.placed == 0) {
    // An emptied shelf joins the empty ones beside it, so that taller rectangles fit there.
    size_t i = static_cast<size_t>(it - shelves_.begin());
    if (i + 1 < shelves_.size() && shelves_[i + 1].placed == 0) {
      shelves_[i].height += shelves_[i + 1].height;
      shelves_.erase(shelves_.begin() + static_cast<long>(i) + 1);
    }
    if (i > 0 && shelves_[i - 1].placed == 0) {
      shelves_[i - 1].height += shelves_[i].height;
      shelves_.erase(shelves_.begin() + static_cast<long>(i));
      --i;
    }
    shelves_[i].free = {{0, size_}};
  }
  // Empty shelves at the bottom give their rows back.
  while (!shelves_.empty() && shelves_.back().placed == 0) {
    nextY_ = shelves_.back().y;
    shelves_.pop_back();
  }
}

}  // namespace engine
