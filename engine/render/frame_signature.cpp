/*
 * Walks the visible tree depth first and folds the state of each node into one 64-bit number.
 * frameSignature() starts with the caller's extra value and the screen size, then visit() recurses
 * from the stage. Order counts, because each word is mixed into the result so far. A new property
 * that affects drawing must be hashed here too, or a change to it goes unnoticed.
 */
#include "engine/render/frame_signature.h"

#include <cstring>

#include "engine/display/display.h"
#include "engine/widgets/scroll_view.h"

namespace engine {

namespace {

struct Hasher {
  uint64_t h = 1469598103934665603ULL;
  void word(uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h *= 1099511628211ULL;
  }
  void num(double d) {
    uint64_t v;
    // Takes the exact bits, so even the smallest change in a value counts, and 0.0 differs from
    // -0.0.
    std::memcpy(&v, &d, sizeof v);
    word(v);
  }
  void colour(const Color& c) {
    num(c.r), num(c.g), num(c.b), num(c.a);
  }
  void bounds(const Bounds& b) {
    num(b.xMin), num(b.yMin), num(b.xMax), num(b.yMax);
  }
};

void visit(const Node& n, Hasher& h) {
  // Skips the whole subtree, so changes below a hidden node leave the signature alone.
  if (!n.isVisible || n.alpha <= 0) return;
  h.word((uint64_t(n.handle().slot) << 32) | n.handle().gen);
  h.word(uint64_t(n.kind()) | (uint64_t(n.blendMode) << 8));
  h.num(n.x), h.num(n.y), h.num(n.xScale), h.num(n.yScale), h.num(n.rotation), h.num(n.alpha);
  h.num(n.anchorX), h.num(n.anchorY);
  h.colour(n.fillColor());
  h.word(n.effectVersion());
  h.num(n.width()), h.num(n.height());
  switch (n.kind()) {
    case NodeKind::Text:
    case NodeKind::EmbossedText: h.word(static_cast<const Text&>(n).version()); break;
    case NodeKind::Sprite: h.word(uint64_t(static_cast<const Sprite&>(n).frame())); break;
    case NodeKind::Image: {
      auto& img = static_cast<const Image&>(n);
      // Missing flips the lowest bit, so the signature changes when the same path becomes
      // available.
      h.word(std::hash<std::string>{}(img.path()) ^ (img.missing() ? 1 : 0));
      h.bounds(img.sourceRect);
      break;
    }
    case NodeKind::Rect:
    case NodeKind::RoundedRect: {
      auto& r = static_cast<const Rect&>(n);
      h.num(r.cornerRadius()), h.num(r.strokeWidth);
      h.colour(r.strokeColor);
      break;
    }
    case NodeKind::Line: {
      auto& l = static_cast<const Line&>(n);
      h.num(l.strokeWidth);
      for (auto p : l.points()) h.num(p.x), h.num(p.y);
      break;
    }
    case NodeKind::ScrollView: {
      const Color* bg = static_cast<const ScrollView&>(n).background();
      h.word(bg ? 1 : 0);
      if (bg) h.colour(*bg);
      // The children are still to be hashed, as for a group.
      [[fallthrough]];
    }
    case NodeKind::Group:
    case NodeKind::Container: {
      auto& g = static_cast<const Group&>(n);
      h.word(g.numChildren());
      for (size_t i = 0; i < g.numChildren(); ++i) visit(*g.child(i), h);
      break;
    }
  }
}

}  // namespace

uint64_t frameSignature(Display& d, uint64_t extra) {
  Hasher h;
  h.word(extra);
  const ScreenMetrics& m = d.screen();
  // Width fills the upper half, so 800 x 600 and 600 x 800 differ.
  h.word(uint64_t(m.pixelWidth) << 32 | uint64_t(m.pixelHeight));
  visit(d.stage(), h);
  return h.h;
}

}  // namespace engine
