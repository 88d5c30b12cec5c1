/*
 * Walks the display tree from the stage down, either to write it as JSON or to collect the nodes
 * that satisfy a predicate. The searches share one depth-first walk in draw order, so the last
 * match is the topmost. The tappable searches also cut each match to the part that shows and ask
 * the input hit test whether a touch there would arrive. Nothing is kept between calls, so a
 * target found before the tree changes may be stale.
 */
#include "engine/harness/tree_query.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace engine {

namespace {

nlohmann::json boundsJson(const Bounds& b) {
  return {{"x", b.xMin}, {"y", b.yMin}, {"width", b.width()}, {"height", b.height()}};
}

// Recurses without any visibility check, so hidden nodes are dumped too, with their alpha and
// visible flag to tell them apart.
nlohmann::json nodeJson(const Node& n, const ScreenMetrics& m) {
  nlohmann::json j;
  j["type"] = n.typeName();
  if (!n.name.empty()) j["name"] = n.name;
  if (auto* t = dynamic_cast<const Text*>(&n)) j["text"] = t->text();
  if (const std::string* p = imagePathOf(n)) j["image"] = *p;
  Bounds b = n.contentBounds();
  j["bounds"] = boundsJson(b);
  Bounds px;
  // Pixels are offset + content * scale: with offsetX 40 and scale 2, x 10 becomes 60. Empty
  // bounds have no corners to convert, so px stays empty.
  if (!b.empty) {
    px.add({m.offsetX + b.xMin * m.scale, m.offsetY + b.yMin * m.scale});
    px.add({m.offsetX + b.xMax * m.scale, m.offsetY + b.yMax * m.scale});
  }
  j["screen"] = boundsJson(px);
  j["alpha"] = n.alpha;
  j["visible"] = n.isVisible;
  if (auto* g = dynamic_cast<const Group*>(&n)) {
    nlohmann::json kids = nlohmann::json::array();
    for (size_t i = 0; i < g->numChildren(); ++i) kids.push_back(nodeJson(*g->child(i), m));
    j["children"] = std::move(kids);
  }
  return j;
}

void walk(Node& n, bool includeHidden, const std::function<bool(const Node&)>& pred,
          std::vector<Node*>& out) {
  // A hidden node ends the walk for its whole subtree, so a child that is itself visible is not
  // found under a hidden group.
  if (!includeHidden && (!n.isVisible || n.alpha <= 0)) return;
  if (pred(n)) out.push_back(&n);
  if (auto* g = dynamic_cast<Group*>(&n)) {
    for (size_t i = 0; i < g->numChildren(); ++i) walk(*g->child(i), includeHidden, pred, out);
  }
}

// Goes by draw order alone: the match may be clipped, covered or off the screen, so a caller that
// cares must check that itself.
Node* topmost(Display& d, const std::function<bool(const Node&)>& pred) {
  auto all = findAll(d, pred);
  return all.empty() ? nullptr : all.back();
}

// The text is captured by value because the predicate outlives this call. The match is exact.
std::function<bool(const Node&)> textIs(const std::string& text) {
  return [text](const Node& n) {
    auto* t = dynamic_cast<const Text*>(&n);
    return t && t->text() == text;
  };
}

// Any part of the path will do, so an empty pathPart matches every node that has an image path.
std::function<bool(const Node&)> imageHas(const std::string& pathPart) {
  return [pathPart](const Node& n) {
    const std::string* p = imagePathOf(n);
    return p && p->find(pathPart) != std::string::npos;
  };
}

// The part of the node a player sees: inside every clipping container above it (a scroll
// view's rows out of sight are not) and inside the screen.
Bounds shownPart(const Display& d, const Node& n) {
  Bounds b = n.contentBounds();
  for (const Group* g = n.parent(); g && !b.empty; g = g->parent())
    if (auto* c = dynamic_cast<const Container*>(g)) b = b.intersect(c->worldTransform().map(c->clipRect()));
  const ScreenMetrics& m = d.screen();
  Bounds screen;
  // The inverse of the pixel conversion in nodeJson: with offsetX 40, scale 2 and pixelWidth 720
  // the screen spans content x from -20 to 340.
  screen.add({-m.offsetX / m.scale, -m.offsetY / m.scale});
  screen.add({(m.pixelWidth - m.offsetX) / m.scale, (m.pixelHeight - m.offsetY) / m.scale});
  return b.intersect(screen);
}

// A tap at p reaches the node unless something drawn over it there would take the touch first:
// a control or a modal layer that shows. A text or a picture without listeners lets the touch
// through, and so does an invisible hit area, a part of the control it lies on.
bool reaches(Engine& eng, const Node& n, Point p) {
  for (Node* hit : eng.input().hitTest(p)) {
    if (hit == &n) return true;
    if (hit->visibleOnScreen() && (hit->hasTouchListeners() || hit->hasTapListeners())) return false;
  }
  // The hit test did not list the node at all, for instance because its subtree is blocked.
  return false;
}

std::optional<TapTarget> tappable(Engine& eng, const std::function<bool(const Node&)>& pred) {
  const auto all = findAll(eng.display(), pred);
  // Goes from the topmost match down, so when that one is clipped away or covered, a lower match
  // can still be tapped.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const Bounds b = shownPart(eng.display(), **it);
    if (b.width() <= 0 || b.height() <= 0) continue;
    // The middle of the shown part, not of the node: a row from y 0 to 100 cut off at 60 is tapped
    // at 30.
    const Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    if (reaches(eng, **it, at)) return TapTarget{*it, at};
  }
  return std::nullopt;
}

}  // namespace

// The result points at a string that is not copied here, so don't keep it beyond the life of the
// node.
const std::string* imagePathOf(const Node& n) {
  if (auto* i = dynamic_cast<const Image*>(&n)) return &i->path();
  if (auto* s = dynamic_cast<const Sprite*>(&n)) return &s->sheet().path;
  return nullptr;
}

std::string dumpTree(Display& d) { return nodeJson(d.stage(), d.screen()).dump(1); }

std::vector<Node*> findAll(Display& d, const std::function<bool(const Node&)>& pred,
                           bool includeHidden) {
  std::vector<Node*> out;
  walk(d.stage(), includeHidden, pred, out);
  return out;
}

Node* findByText(Display& d, const std::string& text) { return topmost(d, textIs(text)); }

Node* findByImage(Display& d, const std::string& pathPart) { return topmost(d, imageHas(pathPart)); }

std::optional<TapTarget> tappableText(Engine& eng, const std::string& text) { return tappable(eng, textIs(text)); }

std::optional<TapTarget> tappableImage(Engine& eng, const std::string& pathPart) {
  return tappable(eng, imageHas(pathPart));
}

bool tap(Engine& eng, const std::optional<TapTarget>& target) {
  if (!target) return false;
  eng.input().tap(target->at.x, target->at.y);
  return true;
}

Node* findByName(Display& d, const std::string& name) {
  return topmost(d, [&](const Node& n) { return n.name == name; });
}

// Aims at the middle of the full content bounds, with no regard to clipping or cover. True means a
// tap was sent, not that this node received it.
bool tapNode(Engine& eng, const Node* n) {
  if (!n || n->removed()) return false;
  Bounds b = n->contentBounds();
  if (b.empty) return false;
  eng.input().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  return true;
}

}  // namespace engine
