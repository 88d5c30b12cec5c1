/*
 * Flattens a display tree into the list of items the layout rules judge, and supplies the geometry
 * they share. Texts that serve as shadows of other texts are gathered first; then a depth-first
 * walk passes clip, view, visibility and alpha down from parent to child. What it finds goes
 * through one gate that drops empty boxes and stamps order, layer and view. The helpers after it
 * read finished items: comparing boxes, wording labels, and mapping between a picture's file
 * pixels and its box on the screen.
 */
#include "layout/screen_items.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/display/sprite.h"
#include "engine/harness/tree_query.h"

namespace layout_check {

using engine::Bounds;
using engine::Node;
using engine::NodeKind;

namespace {

// A filled rectangle at least this opaque is a surface texts stand on (the older scenes'
// white panel, the warehouse's dark panels).
constexpr double kSurfaceAlpha = 0.5;

std::string imageKey(const std::string& path) {
  std::string k = path;
  if (k.rfind("images/", 0) == 0) k = k.substr(7);
  if (auto dot = k.find_last_of('.'); dot != std::string::npos) k.resize(dot);
  if (k.size() > 3 && k.compare(k.size() - 3, 3, "@2x") == 0) k.resize(k.size() - 3);
  return k;
}

// One child of another kind, even a nested group, makes this false. The walk relies on that when
// it casts the children to Text unchecked.
bool isTextBlock(const engine::Group& g) {
  if (g.numChildren() == 0) return false;
  for (size_t i = 0; i < g.numChildren(); ++i) {
    NodeKind k = g.child(i)->kind();
    if (k != NodeKind::Text && k != NodeKind::EmbossedText) return false;
  }
  return true;
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\n") == std::string::npos; }

// Walks the tree in draw order.
class Collector {
 public:
  // Shadows are marked before the walk starts, so a shadow is known as one wherever it stands in
  // relation to its text.
  Collector(engine::Display& d, const ArtRegions& art) : d_(d), art_(art) {
    markShadows(d.stage());
  }
  // Moves the list out and leaves the layer count as it is, so a Collector serves for one run.
  std::vector<Item> run() {
    walk(&d_.stage(), nullptr, nullptr, true, 1);
    return std::move(items_);
  }

 private:
  void markShadows(engine::Group& g) {
    for (size_t i = 0; i < g.numChildren(); ++i) {
      Node* n = g.child(i);
      if (auto* t = dynamic_cast<engine::Text*>(n))
        if (auto* s = t->shadow.get()) shadows_.insert(s);
      if (auto* c = dynamic_cast<engine::Group*>(n)) markShadows(*c);
    }
  }

  Bounds boxOf(Node* n, const Bounds* clip) {
    Bounds b;
    if (n->rotation != 0 && n->kind() == NodeKind::Image) {
      // Turning art (the vortex) is round: its unturned square tells where it is.
      engine::Point c = n->localToContent({n->width() * (0.5 - n->anchorX), n->height() * (0.5 - n->anchorY)});
      // Half sizes, with the scales taken as absolute values so that mirrored art keeps a positive
      // size: width 200 at xScale -0.5 gives 50, and a parent scaled 0.5 makes it 25.
      double hw = n->width() * std::abs(n->xScale) / 2, hh = n->height() * std::abs(n->yScale) / 2;
      for (Node* p = n->parent(); p; p = p->parent()) hw *= std::abs(p->xScale), hh *= std::abs(p->yScale);
      b = rect(c.x - hw, c.y - hh, c.x + hw, c.y + hh);
    } else {
      b = n->contentBounds();
    }
    return clip ? b.intersect(*clip) : b;
  }

  // The layer is raised before it is stamped, so a blocker belongs to the layer it opens: items
  // before the first blocker have 0, the blocker and those after it 1. Dropped items take no
  // number, so order equals the index in the result.
  void add(Item it) {
    if (it.box.empty) return;  // scrolled out of its view's clip: not on the screen
    it.view = view_;
    it.order = int(items_.size());
    if (it.blocker) ++layer_;
    it.layer = layer_;
    items_.push_back(std::move(it));
  }

  void walk(Node* n, const Bounds* clip, const Node* view, bool parentShown, double parentAlpha) {
    view_ = view;
    if (n->removed()) return;
    // Wholly outside the clip of a scroll view (or another container): scrolled out of sight,
    // reached by scrolling, so neither drawn nor judged.
    if (clip && clip->empty) return;
    // Groups pass this test, since their children are measured one by one.
    if (clip && n->kind() != NodeKind::Group && boxOf(n, clip).empty && !n->contentBounds().empty) return;
    const bool shown = parentShown && n->isVisible && n->alpha > 0;
    const double alpha = parentAlpha * n->alpha;
    // A hidden node still takes touches when it is hit-testable, but only under a parent that
    // shows.
    const bool touchable = parentShown && (shown || n->isHitTestable) && (n->hasTouchListeners() || n->hasTapListeners());
    if (auto* g = dynamic_cast<engine::Group*>(n)) {
      // Blocks are taken before the test for hidden groups below, so a hidden block still becomes
      // an item, with shown false. The stage is excepted, or a screen of bare texts would become
      // one block.
      if (g != &d_.stage() && isTextBlock(*g)) {
        Item it{Item::Words, n, boxOf(n, clip), shown, alpha};
        for (size_t i = 0; i < g->numChildren(); ++i) {
          auto* t = static_cast<engine::Text*>(g->child(i));
          // A word drawn fully transparent only takes room.
          if (!shadows_.count(t) && !blank(t->text()) && t->alpha > 0) it.words.push_back(t);
        }
        if (it.words.empty()) return;
        // The words themselves: a word's shadow wraps in a box as wide as the block.
        it.box = {};
        for (auto* t : it.words) it.box.merge(boxOf(t, clip));
        std::string all;
        for (auto* t : it.words) all += (all.empty() ? "" : " ") + t->text();
        it.label = shortText(all);
        add(std::move(it));
        return;
      }
      // Drops the whole subtree: nothing under a hidden group becomes an item, not even a
      // hit-testable node.
      if (!shown) return;
      // A group wholly beyond the screen's edges has slid away (the bid panel once the
      // auction is won): none of it is in play.
      if (g != &d_.stage() && !overlaps(g->contentBounds(), screen(), 0)) return;
      Bounds clipHere;
      const Bounds* childClip = clip;
      const Node* childView = view;
      if (auto* c = dynamic_cast<engine::Container*>(n)) {
        // The clip is brought into screen coordinates and narrowed by the outer one, so a nested
        // container can't show more than its parent. Children get a pointer to this local, which
        // lives until they are all walked.
        clipHere = n->worldTransform().map(c->clipRect());
        if (clip) clipHere = clipHere.intersect(*clip);
        childClip = &clipHere;
        childView = n;
      }
      for (size_t i = 0; i < g->numChildren(); ++i) walk(g->child(i), childClip, childView, shown, alpha);
      view_ = view;
      return;
    }
    switch (n->kind()) {
      case NodeKind::Text:
      case NodeKind::EmbossedText: {
        auto* t = static_cast<engine::Text*>(n);
        if (shadows_.count(t) || blank(t->text())) return;
        Item it{Item::Words, n, boxOf(n, clip), shown, alpha};
        it.words = {t};
        it.label = shortText(t->text());
        add(std::move(it));
        return;
      }
      case NodeKind::Image:
      case NodeKind::Sprite: {
        auto* img = dynamic_cast<engine::Image*>(n);
        if (img && img->missing()) return;
        // Values follow the field order of Item, the sixth being target; reordering the struct
        // would change their meaning.
        Item it{Item::Picture, n, boxOf(n, clip), shown, alpha, touchable};
        // Measured on the full bounds: the item's own box is already cut to the clip and would
        // always fit.
        it.cut = clip && !inside(n->contentBounds(), *clip, kFitSlack);
        const std::string* found = engine::imagePathOf(*n);
        const std::string path = found ? *found : "";
        it.art = img ? art_.find(path) : nullptr;
        // An unnamed picture reads "(more)", a named one "name (more)". The accepted findings in
        // the screens' tables are written in this form, so a change here must be carried there.
        it.label = (n->name.empty() ? "" : n->name + " ") + "(" + imageKey(path) + ")";
        add(std::move(it));
        return;
      }
      case NodeKind::Rect:
      case NodeKind::RoundedRect: {
        Item it{Item::Spot, n, boxOf(n, clip), shown, alpha, touchable};
        // A modal blocker is a shown, touchable rectangle that covers the screen, with at most 1
        // unit bare at an edge.
        it.blocker = touchable && shown && inside(screen(), it.box, 1);
        it.label = n->name.empty() ? "a rectangle at " + describe(it.box) : n->name;
        add(std::move(it));
        return;
      }
      default:
        return;
    }
  }

  Bounds screen() const { return rect(0, 0, d_.contentWidth(), d_.contentHeight()); }

  engine::Display& d_;
  const ArtRegions& art_;
  std::set<const Node*> shadows_;
  std::vector<Item> items_;
  int layer_ = 0;
  const Node* view_ = nullptr;
};

}  // namespace

// Items hold bare pointers to nodes and texts, so the list is good only while the tree stands.
std::vector<Item> collectItems(engine::Display& d, const ArtRegions& art) { return Collector(d, art).run(); }

Bounds rect(double x0, double y0, double x1, double y1) {
  Bounds b;
  b.add({x0, y0});
  b.add({x1, y1});
  return b;
}

// The shared part must exceed the slack both ways: boxes sharing a strip 1 wide overlap at slack 0
// but not at slack 1, and touching edges don't count.
bool overlaps(const Bounds& a, const Bounds& b, double slack) {
  Bounds i = a.intersect(b);
  return !i.empty && i.width() > slack && i.height() > slack;
}

bool inside(const Bounds& inner, const Bounds& outer, double slack) {
  return inner.xMin >= outer.xMin - slack && inner.yMin >= outer.yMin - slack && inner.xMax <= outer.xMax + slack &&
         inner.yMax <= outer.yMax + slack;
}

engine::Point centre(const Bounds& b) { return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}; }

std::string shortText(const std::string& s) {
  // Counted in bytes: Cyrillic, at two bytes a letter in UTF-8, keeps about 20 letters. A cut
  // falling inside a letter moves on to its end.
  size_t cut = 40;
  while (cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) ++cut;  // whole letters
  std::string t = s.size() > cut ? s.substr(0, cut) + "…" : s;
  return "\"" + t + "\"";
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

std::string describe(const Bounds& b) {
  return "(" + fmt(b.xMin) + "," + fmt(b.yMin) + ")-(" + fmt(b.xMax) + "," + fmt(b.yMax) + ")";
}

double fillAlpha(const Item& i) { return i.alpha * i.node->fillColor().a; }

// Alpha 0.8 on a fill of 0.5 gives 0.4: a fill, but below the 0.5 that makes a surface.
bool isFill(const Item& i) { return i.kind == Item::Spot && i.shown && !i.blocker && fillAlpha(i) > 0; }
bool isSurface(const Item& i) { return isFill(i) && fillAlpha(i) >= kSurfaceAlpha; }

// The item must have art, which sprites lack. Art 100 wide shown 50 wide from x 10 has scale 0.5,
// so a region at 20, 40 wide, spans 20 to 40.
Bounds regionBox(const Item& p, const ArtRegion& r) {
  const double kx = p.art->width > 0 ? p.box.width() / p.art->width : 1;
  const double ky = p.art->height > 0 ? p.box.height() / p.art->height : 1;
  return rect(p.box.xMin + r.x * kx, p.box.yMin + r.y * ky, p.box.xMin + (r.x + r.w) * kx,
              p.box.yMin + (r.y + r.h) * ky);
}

std::string pathOf(const Item& p) {
  if (auto* img = dynamic_cast<engine::Image*>(p.node)) return img->path();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(p.node)) return sprite->sheet().path;
  return "";
}

// Frames count from 1; a frame of 0 or past the sheet's end gives an empty box, as does a node
// that is neither image nor sprite.
Bounds sourceOf(const Item& p, int fw, int fh) {
  if (auto* img = dynamic_cast<engine::Image*>(p.node)) return img->sourceRect.empty ? rect(0, 0, fw, fh) : img->sourceRect;
  auto* sprite = dynamic_cast<engine::Sprite*>(p.node);
  if (!sprite || sprite->frame() < 1 || size_t(sprite->frame()) > sprite->sheet().frames.size()) return {};
  const engine::ImageSheet& sheet = sprite->sheet();
  const engine::SheetFrame& f = sheet.frames[size_t(sprite->frame()) - 1];
  // Frames are stored in the sheet's content units: a sheet 512 wide whose file has 1024 pixels
  // gives 2, so a frame at x 100 starts at pixel 200.
  const double kx = sheet.sheetContentWidth > 0 ? fw / sheet.sheetContentWidth : 1;
  const double ky = sheet.sheetContentHeight > 0 ? fh / sheet.sheetContentHeight : 1;
  return rect(f.x * kx, f.y * ky, (f.x + f.width) * kx, (f.y + f.height) * ky);
}

}  // namespace layout_check
