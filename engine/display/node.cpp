#include "engine/display/node.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/input/events.h"

namespace engine {

NodeHandle NodeRegistry::add(Node* node) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    nodes_[slot] = node;
  } else {
    slot = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back(node);
    gens_.push_back(0);
  }
  if (++gens_[slot] == 0) gens_[slot] = 1;
  return NodeHandle{slot, gens_[slot]};
}

void NodeRegistry::release(NodeHandle h) {
  if (!resolve(h)) return;
  nodes_[h.slot] = nullptr;
  if (++gens_[h.slot] == 0) gens_[h.slot] = 1;
  free_.push_back(h.slot);
}

const char* kindName(NodeKind k) {
  switch (k) {
    case NodeKind::Group: return "group";
    case NodeKind::Container: return "container";
    case NodeKind::ScrollView: return "scrollView";
    case NodeKind::Image: return "image";
    case NodeKind::Rect: return "rect";
    case NodeKind::RoundedRect: return "roundedRect";
    case NodeKind::Line: return "line";
    case NodeKind::Text: return "text";
    case NodeKind::EmbossedText: return "embossedText";
    case NodeKind::Sprite: return "sprite";
  }
  return "node";
}

Node::Node(Display& display, NodeKind kind) : display_(display), kind_(kind) {
  handle_ = display_.registry().add(this);
}

Node::~Node() { display_.registry().release(handle_); }

Owner Node::owner() const {
  std::weak_ptr<NodeRegistry> reg = display_.sharedRegistry();
  NodeHandle h = handle_;
  return Owner([reg, h] {
    auto r = reg.lock();
    return r && r->resolve(h) != nullptr;
  });
}

void Node::removeSelf() { display_.remove(this); }

void Node::toFront() {
  if (parent_) parent_->insert(this);
}

void Node::toBack() {
  if (parent_) parent_->insert(0, this);
}

void Node::setFillEffect(const std::string& effectName) {
  if (!effect_) effect_ = std::make_unique<FillEffect>();
  if (effect_->name != effectName) effect_->params.clear();
  effect_->name = effectName;
  ++effectVersion_;
}

void Node::clearFillEffect() {
  effect_.reset();
  ++effectVersion_;
}

void Node::setEffectParam(const std::string& key, double value) {
  if (!effect_) return;
  auto it = effect_->params.find(key);
  if (it != effect_->params.end() && it->second == value) return;
  effect_->params[key] = value;
  ++effectVersion_;
}

Bounds Node::localShape() const {
  double w = width(), h = height();
  Bounds b;
  if (kind_ == NodeKind::Group) return b;
  b.add({-anchorX * w, -anchorY * h});
  b.add({(1 - anchorX) * w, (1 - anchorY) * h});
  return b;
}

Bounds Node::localBounds() const {
  Bounds b = localShape();
  if (auto* g = dynamic_cast<const Group*>(this)) {
    for (size_t i = 0; i < g->numChildren(); ++i) {
      const Node* c = g->child(i);
      b.merge(c->localTransform().map(c->localBounds()));
    }
    if (auto* ct = dynamic_cast<const Container*>(this)) b = b.intersect(ct->clipRect());
  }
  return b;
}

Transform Node::localTransform() const {
  return Transform::local(x, y, rotation, xScale, yScale);
}

Transform Node::worldTransform() const {
  Transform t = localTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
  return t;
}

Bounds Node::contentBounds() const { return worldTransform().map(localBounds()); }

Point Node::contentToLocal(Point p) const {
  Transform t = worldTransform();
  return t.invertible() ? t.inverse().apply(p) : Point{};
}

Point Node::localToContent(Point p) const { return worldTransform().apply(p); }

bool Node::visibleOnScreen() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->isVisible || n->alpha <= 0 || n->removed_) return false;
  }
  return true;
}

void Node::clearListeners() {
  touch_.clear();
  tap_.clear();
}

// Listeners are copied before the call: a handler may add listeners or remove the node.
bool Node::dispatchTouch(const TouchEvent& e) {
  auto listeners = touch_;
  for (auto& fn : listeners) {
    if (removed_) return true;
    if (fn(e)) return true;
  }
  return false;
}

bool Node::dispatchTap(const TapEvent& e) {
  auto listeners = tap_;
  for (auto& fn : listeners) {
    if (removed_) return true;
    if (fn(e)) return true;
  }
  return false;
}

void Node::markRemoved() {
  if (removed_) return;
  removed_ = true;
  display_.registry().release(handle_);
  clearListeners();
  if (auto* g = dynamic_cast<Group*>(this)) {
    for (auto& c : g->children_) c->markRemoved();
  }
}

Group::~Group() { children_.clear(); }

int Group::indexOf(const Node* n) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == n) return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<Node> Group::detach(Node* child) {
  int i = indexOf(child);
  if (i < 0) return nullptr;
  auto owned = std::move(children_[static_cast<size_t>(i)]);
  children_.erase(children_.begin() + i);
  owned->parent_ = nullptr;
  return owned;
}

void Group::insert(Node* child) { insert(children_.size(), child); }

void Group::insert(size_t index, Node* child) {
  if (!child || child == this || child->removed_ || !child->parent_) return;
  for (const Node* p = this; p; p = p->parent_) {
    if (p == child) return;  // would put a node inside itself
  }
  std::unique_ptr<Node> owned = child->parent_->detach(child);
  if (!owned) return;
  index = std::min(index, children_.size());
  owned->parent_ = this;
  children_.insert(children_.begin() + static_cast<long>(index), std::move(owned));
}

void Group::removeChildren() {
  while (!children_.empty()) children_.front()->removeSelf();
}

Bounds Container::clipRect() const {
  Bounds b;
  b.add({-anchorX * w_, -anchorY * h_});
  b.add({(1 - anchorX) * w_, (1 - anchorY) * h_});
  return b;
}

Line::Line(Display& d, Point a, Point b) : Node(d, NodeKind::Line) {
  x = a.x;
  y = a.y;
  points_.push_back({0, 0});
  points_.push_back({b.x - a.x, b.y - a.y});
  setFillColor(1, 1, 1, 1);
}

Bounds Line::localShape() const {
  Bounds b;
  for (auto p : points_) b.add(p);
  double h = strokeWidth / 2;
  if (!b.empty) b.xMin -= h, b.yMin -= h, b.xMax += h, b.yMax += h;
  return b;
}

}  // namespace engine
