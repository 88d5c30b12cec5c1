#include "engine/harness/tree_query.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace engine {

namespace {

nlohmann::json boundsJson(const Bounds& b) {
  return {{"x", b.xMin}, {"y", b.yMin}, {"width", b.width()}, {"height", b.height()}};
}

nlohmann::json nodeJson(const Node& n, const ScreenMetrics& m) {
  nlohmann::json j;
  j["type"] = n.typeName();
  if (!n.name.empty()) j["name"] = n.name;
  if (auto* t = dynamic_cast<const Text*>(&n)) j["text"] = t->text();
  if (const std::string* p = imagePathOf(n)) j["image"] = *p;
  Bounds b = n.contentBounds();
  j["bounds"] = boundsJson(b);
  Bounds px;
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
  if (!includeHidden && (!n.isVisible || n.alpha <= 0)) return;
  if (pred(n)) out.push_back(&n);
  if (auto* g = dynamic_cast<Group*>(&n)) {
    for (size_t i = 0; i < g->numChildren(); ++i) walk(*g->child(i), includeHidden, pred, out);
  }
}

Node* topmost(Display& d, const std::function<bool(const Node&)>& pred) {
  auto all = findAll(d, pred);
  return all.empty() ? nullptr : all.back();
}

}  // namespace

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

Node* findByText(Display& d, const std::string& text) {
  return topmost(d, [&](const Node& n) {
    auto* t = dynamic_cast<const Text*>(&n);
    return t && t->text() == text;
  });
}

Node* findByImage(Display& d, const std::string& pathPart) {
  return topmost(d, [&](const Node& n) {
    const std::string* p = imagePathOf(n);
    return p && p->find(pathPart) != std::string::npos;
  });
}

Node* findByName(Display& d, const std::string& name) {
  return topmost(d, [&](const Node& n) { return n.name == name; });
}

bool tapNode(Engine& eng, const Node* n) {
  if (!n || n->removed()) return false;
  Bounds b = n->contentBounds();
  if (b.empty) return false;
  eng.input().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  return true;
}

}  // namespace engine
