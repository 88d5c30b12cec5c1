#pragma once
// Input dispatch. A touch is hit-tested in reverse draw order over visible (or hit-testable)
// nodes, clipped by their containers; each hit node's listeners run until one returns true.
// A node with touch focus gets every later phase of that touch; removing it sends it
// "cancelled". A scroll view above the touched node takes the touch over once it moves past
// its threshold, and the node gets "cancelled". A touch that ends near where it began is
// also a tap.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/display/display.h"
#include "engine/input/events.h"
#include "engine/time/listener_list.h"

namespace engine {

class Input {
 public:
  Input(Display& display, const Clock& clock);

  // The one path for touches, from the window, the script or a test.
  void touch(TouchPhase phase, double x, double y, int id = 0);
  void tap(double x, double y);  // began and ended at one point

  void setFocus(Node* node, int touchId = 0);  // null releases
  Node* focus(int touchId = 0) const;

  // Stage-wide listeners: touches no node consumed, keys, application events.
  uint64_t addTouchListener(Owner owner, std::function<bool(const TouchEvent&)> fn) {
    return globalTouch_.add(std::move(owner), std::move(fn));
  }
  void removeTouchListener(uint64_t id) { globalTouch_.remove(id); }
  // Every phase of every touch, before any node or listener sees it, whatever takes it in
  // the end; an observer cannot consume a touch.
  uint64_t addTouchObserver(Owner owner, std::function<void(const TouchEvent&)> fn) {
    return observers_.add(std::move(owner), std::move(fn));
  }
  void removeTouchObserver(uint64_t id) { observers_.remove(id); }
  uint64_t addKeyListener(Owner owner, std::function<bool(const KeyEvent&)> fn) {
    return keys_.add(std::move(owner), std::move(fn));
  }
  void removeKeyListener(uint64_t id) { keys_.remove(id); }
  uint64_t addSystemListener(Owner owner, std::function<void(const SystemEvent&)> fn) {
    return system_.add(std::move(owner), std::move(fn));
  }
  void removeSystemListener(uint64_t id) { system_.remove(id); }

  // True when a listener consumed the key. A key nobody consumed goes to the platform's own
  // handling, when the program set one (the back key sends a phone's game to the background).
  bool key(const KeyEvent& e);
  void setPlatformKeys(std::function<void(const KeyEvent&)> fn) { platformKeys_ = std::move(fn); }
  void system(const SystemEvent& e);

  // Hit nodes under a content point, topmost first (a group after its hit children).
  std::vector<Node*> hitTest(Point p) const;

  // Subtrees that take no input (the view of a scene that is leaving).
  void block(Node* root) { blocked_.emplace_back(root); }
  void unblock(Node* root);

  double tapDistance = 10;

 private:
  std::function<void(const KeyEvent&)> platformKeys_;
  struct TouchState {
    NodeRef<Node> focus;
    NodeRef<Node> consumer;  // the node that took "began"
    double xStart = 0, yStart = 0;
    bool takenOver = false;
  };
  bool deliver(Node* n, TouchEvent e);
  bool bubble(TouchEvent e, TouchState& st);
  void maybeTakeOver(TouchEvent& e, TouchState& st);
  void onRemove(Node* root);
  bool isBlocked(const Node* n) const;
  void collect(Node* n, const Transform& parentWorld, Point p, const Bounds* clip,
               std::vector<Node*>& out, bool& hit) const;

  Display& display_;
  const Clock& clock_;
  std::map<int, TouchState> touches_;
  ListenerList<bool(const TouchEvent&)> globalTouch_;
  ListenerList<void(const TouchEvent&)> observers_;
  ListenerList<bool(const KeyEvent&)> keys_;
  ListenerList<void(const SystemEvent&)> system_;
  std::vector<NodeRef<Node>> blocked_;
};

}  // namespace engine
