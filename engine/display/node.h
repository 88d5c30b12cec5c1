#pragma once
// The display tree. A parent owns its children; everything that keeps a node past one call
// holds a NodeRef (slot + generation) and resolves it at use. Removal detaches at once and
// frees memory at the end of the frame, so a handler may remove its own node.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "engine/display/geometry.h"

namespace engine {

class Display;
class Group;
class Node;
struct TouchEvent;
struct TapEvent;

struct NodeHandle {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0: no node
  bool operator==(const NodeHandle&) const = default;
};

// Slot table behind the checked handles; one per display.
class NodeRegistry {
 public:
  NodeHandle add(Node* node);
  void release(NodeHandle h);
  Node* resolve(NodeHandle h) const {
    if (h.gen == 0 || h.slot >= nodes_.size() || gens_[h.slot] != h.gen) return nullptr;
    return nodes_[h.slot];
  }
  size_t liveCount() const { return nodes_.size() - free_.size(); }

 private:
  std::vector<Node*> nodes_;
  std::vector<uint32_t> gens_;
  std::vector<uint32_t> free_;
};

enum class NodeKind {
  Group,
  Container,
  ScrollView,
  Image,
  Rect,
  RoundedRect,
  Line,
  Text,
  EmbossedText,
  Sprite
};
const char* kindName(NodeKind k);

// Listeners return true to consume the event; false lets it travel on.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;

// A fill filter by name ("filter.hue", "filter.grayscale", or a registered custom one)
// with its per-object numeric parameters.
struct FillEffect {
  std::string name;
  std::map<std::string, double> params;
  double param(const std::string& key, double fallback = 0) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
  }
};

class Node {
 public:
  Node(Display& display, NodeKind kind);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeKind kind() const { return kind_; }
  const char* typeName() const { return kindName(kind_); }
  Display& display() const { return display_; }
  Group* parent() const { return parent_; }
  bool removed() const { return removed_; }
  NodeHandle handle() const { return handle_; }
  // Alive while the node is in the tree; for timers, transitions and replies bound to it.
  Owner owner() const;

  // Detaches now; memory goes at the end of the frame. Safe from the node's own handlers.
  void removeSelf();
  void toFront();
  void toBack();

  // Placement, in the parent's coordinates. The anchor point (0..1 of the node's own size)
  // sits at (x, y); groups have no size and draw children around their origin.
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;  // negative mirrors
  double rotation = 0;            // degrees, clockwise on screen
  double alpha = 1;
  double anchorX = 0.5, anchorY = 0.5;
  bool isVisible = true;
  bool isHitTestable = false;  // takes touches even when hidden or at alpha 0
  std::string name;
  BlendMode blendMode = BlendMode::Normal;

  void translate(double dx, double dy) { x += dx, y += dy; }
  void scale(double sx, double sy) { xScale *= sx, yScale *= sy; }
  void setFillColor(double r, double g, double b, double a = 1) { fill_ = Color{r, g, b, a}; }
  void setFillColor(const Color& c) { fill_ = c; }
  const Color& fillColor() const { return fill_; }

  void setFillEffect(const std::string& effectName);
  void clearFillEffect();
  void setEffectParam(const std::string& key, double value);
  const FillEffect* fillEffect() const { return effect_ ? effect_.get() : nullptr; }
  // Changes whenever the effect or its parameters change; renderers key caches on it.
  uint64_t effectVersion() const { return effectVersion_; }

  // Own size (0 for groups, which measure their children through contentBounds).
  virtual double width() const { return 0; }
  virtual double height() const { return 0; }
  // The area the node itself covers, in its own coordinates (empty for groups).
  virtual Bounds localShape() const;
  // Own shape and all descendants, in the node's own coordinates.
  Bounds localBounds() const;
  Transform localTransform() const;
  Transform worldTransform() const;  // to content coordinates
  Bounds contentBounds() const;
  Point contentToLocal(Point p) const;
  Point localToContent(Point p) const;
  bool visibleOnScreen() const;  // it and every ancestor visible with alpha above 0

  void addTouchListener(TouchListener fn) { touch_.push_back(std::move(fn)); }
  void addTapListener(TapListener fn) { tap_.push_back(std::move(fn)); }
  void clearListeners();
  bool hasTouchListeners() const { return !touch_.empty(); }
  bool hasTapListeners() const { return !tap_.empty(); }
  bool dispatchTouch(const TouchEvent& e);
  bool dispatchTap(const TapEvent& e);

 protected:
  friend class Display;
  friend class Group;
  void markRemoved();

  Display& display_;
  NodeKind kind_;
  Group* parent_ = nullptr;
  NodeHandle handle_;
  bool removed_ = false;
  Color fill_;
  std::unique_ptr<FillEffect> effect_;
  uint64_t effectVersion_ = 0;
  std::vector<TouchListener> touch_;
  std::vector<TapListener> tap_;
};

// A checked reference to a node: null once the node is removed.
template <class T>
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(T* node);  // NOLINT: implicit on purpose
  T* get() const;
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { handle_ = {}; }

 private:
  std::weak_ptr<NodeRegistry> registry_;
  NodeHandle handle_;
};

class Group : public Node {
 public:
  explicit Group(Display& d, NodeKind kind = NodeKind::Group) : Node(d, kind) {}
  ~Group() override;

  size_t numChildren() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  int indexOf(const Node* n) const;
  // Moves a node (from wherever it is) to the top of this group, or to an index.
  void insert(Node* child);
  void insert(size_t index, Node* child);
  // Removes every child, first to last.
  void removeChildren();

 protected:
  friend class Node;
  friend class Display;
  std::unique_ptr<Node> detach(Node* child);
  std::vector<std::unique_ptr<Node>> children_;
};

// A group with a size that clips its children to its rectangle.
class Container : public Group {
 public:
  Container(Display& d, double w, double h, NodeKind kind = NodeKind::Container)
      : Group(d, kind), w_(w), h_(h) {}
  double width() const override { return w_; }
  double height() const override { return h_; }
  void setSize(double w, double h) { w_ = w, h_ = h; }
  Bounds clipRect() const;  // own coordinates
  Bounds localShape() const override { return {}; }

 protected:
  double w_, h_;
};

// A container that may paint a plain background behind its children (a scroll view).
class BackgroundPainter {
 public:
  virtual ~BackgroundPainter() = default;
  virtual const Color* background() const = 0;  // null: none
};

class Rect : public Node {
 public:
  Rect(Display& d, double w, double h, double radius = 0)
      : Node(d, radius > 0 ? NodeKind::RoundedRect : NodeKind::Rect), w_(w), h_(h), radius_(radius) {}
  double width() const override { return w_; }
  double height() const override { return h_; }
  void setSize(double w, double h) { w_ = w, h_ = h; }
  double cornerRadius() const { return radius_; }
  double strokeWidth = 0;
  Color strokeColor{0, 0, 0, 1};

 private:
  double w_, h_, radius_;
};

// A polyline; its colour is the stroke colour.
class Line : public Node {
 public:
  Line(Display& d, Point a, Point b);
  void append(double px, double py) { points_.push_back({px, py}); }
  const std::vector<Point>& points() const { return points_; }
  void setStrokeColor(double r, double g, double b, double a = 1) { setFillColor(r, g, b, a); }
  double strokeWidth = 1;
  Bounds localShape() const override;

 private:
  std::vector<Point> points_;
};

// A picture from a file path (relative to the resources folder unless absolute), drawn at
// the file's size or a given one. A missing file keeps a placeholder size and is drawn visibly.
class Image : public Node {
 public:
  Image(Display& d, std::string path, double w, double h, bool missing)
      : Node(d, NodeKind::Image), path_(std::move(path)), w_(w), h_(h), missing_(missing) {}
  const std::string& path() const { return path_; }
  bool missing() const { return missing_; }
  double width() const override { return w_; }
  double height() const override { return h_; }
  void setSize(double w, double h) { w_ = w, h_ = h; }
  // A sub-rectangle of the file in pixels (for frames of a sheet); empty means the whole file.
  Bounds sourceRect;

 private:
  std::string path_;
  double w_, h_;
  bool missing_;
};

}  // namespace engine
