#include "engine/render/line_fit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/text/utf8.h"

namespace engine {

namespace {

// How many code points are measured together while finding a line's middle: few calls, and
// the kerning lost between two pieces is a pixel at most.
constexpr size_t kPiecePoints = 256;

// The width the font draws a piece of text at; -1 when it cannot tell.
int widthOf(TTF_Font* font, std::string_view piece) {
  int w = 0;
  return TTF_SizeUTF8(font, std::string(piece).c_str(), &w, nullptr) == 0 ? w : -1;
}

bool fits(TTF_Font* font, std::string_view piece, int maxW) {
  const int w = widthOf(font, piece);
  return w >= 0 && w <= maxW;
}

// The longest start of a line that the font draws within maxW pixels. A code point takes at
// least a pixel, so no more than maxW of them are ever measured.
std::string_view startThatFits(TTF_Font* font, std::string_view line, int maxW) {
  const size_t bytes = std::min(line.size(), size_t(maxW) * 4);
  std::vector<std::string_view> points = utf8::split(line.substr(0, bytes));
  if (bytes < line.size() && !points.empty()) points.pop_back();  // it may have been cut
  if (points.size() > size_t(maxW)) points.resize(size_t(maxW));
  auto prefix = [&](size_t n) {
    return n == 0 ? std::string_view() : line.substr(0, size_t(points[n - 1].data() + points[n - 1].size() - line.data()));
  };
  size_t lo = 0, hi = points.size();
  if (fits(font, prefix(hi), maxW)) return prefix(hi);
  while (lo + 1 < hi) {  // prefix(lo) fits, prefix(hi) does not
    const size_t mid = lo + (hi - lo) / 2;
    (fits(font, prefix(mid), maxW) ? lo : hi) = mid;
  }
  return prefix(lo);
}

// The longest end of a line that the font draws within maxW pixels, measured the same way.
std::string_view endThatFits(TTF_Font* font, std::string_view line, int maxW) {
  size_t from = line.size() > size_t(maxW) * 4 ? line.size() - size_t(maxW) * 4 : 0;
  // From the first byte of a code point.
  for (int i = 0; i < 3 && from > 0 && from < line.size() && (static_cast<unsigned char>(line[from]) & 0xC0) == 0x80; ++i)
    ++from;
  const std::string_view tail = line.substr(from);
  std::vector<std::string_view> points = utf8::split(tail);
  if (points.size() > size_t(maxW)) points.erase(points.begin(), points.end() - std::ptrdiff_t(maxW));
  auto suffix = [&](size_t k) {
    return k == points.size() ? std::string_view() : tail.substr(size_t(points[k].data() - tail.data()));
  };
  size_t lo = 0, hi = points.size();
  if (fits(font, suffix(lo), maxW)) return suffix(lo);
  while (lo + 1 < hi) {  // suffix(lo) does not fit, suffix(hi) does
    const size_t mid = lo + (hi - lo) / 2;
    (fits(font, suffix(mid), maxW) ? hi : lo) = mid;
  }
  return suffix(hi);
}

// The longest run about the line's middle, in pixels, that the font draws within maxW pixels:
// it starts at the first code point past half of what is left over.
std::string_view middleThatFits(TTF_Font* font, std::string_view line, int maxW) {
  struct Piece {
    std::string_view text;
    int64_t width;
  };
  std::vector<Piece> pieces;
  int64_t whole = 0;
  for (size_t at = 0; at < line.size();) {
    const std::string_view text = utf8::prefix(line.substr(at), kPiecePoints);
    const int w = widthOf(font, text);
    if (w < 0) return startThatFits(font, line, maxW);
    pieces.push_back({text, w});
    whole += w;
    at += text.size();
  }
  if (whole <= maxW) return line;
  const int64_t start = (whole - maxW) / 2;
  int64_t before = 0;
  for (const Piece& p : pieces) {
    if (before + p.width <= start) {
      before += p.width;
      continue;
    }
    // The first code point of this piece that starts at or past the window's left edge.
    const std::vector<std::string_view> points = utf8::split(p.text);
    size_t lo = 0, hi = points.size();  // before + width(first lo) < start <= before + width(first hi)
    if (before >= start) hi = 0;
    while (lo + 1 < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      const std::string_view head = p.text.substr(0, size_t(points[mid].data() - p.text.data()));
      (before + widthOf(font, head) < start ? lo : hi) = mid;
    }
    const size_t from = hi == points.size() ? size_t(p.text.data() + p.text.size() - line.data())
                                            : size_t(points[hi].data() - line.data());
    return startThatFits(font, line.substr(from), maxW);
  }
  return {};
}

}  // namespace

std::string partThatFits(TTF_Font* font, std::string_view line, int maxW, TextAlign align) {
  if (maxW <= 0 || line.empty()) return {};
  switch (align) {
    case TextAlign::Center: return std::string(middleThatFits(font, line, maxW));
    case TextAlign::Right: return std::string(endThatFits(font, line, maxW));
    default: return std::string(startThatFits(font, line, maxW));
  }
}

}  // namespace engine
