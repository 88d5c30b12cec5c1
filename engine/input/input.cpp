/*
 * Turns raw touches, keys and application events into listener calls. A touch passes the observers
 * first, then may be taken over by an interceptor above its holder, then goes to the focused node
 * or, without one, to the hit nodes from the top down and last to the stage-wide listeners. The
 * state kept per touch id from began to ended or cancelled ties these steps together. Listeners
 * may change the tree or the touches while they run, so nodes are held through NodeRef and looked
 * up again after each call.
 */
#include "engine/input/input.h"

#include <cmath>

namespace engine {

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "";
}

const char* systemEventName(SystemEventType t) {
  switch (t) {
    case SystemEventType::ApplicationStart: return "applicationStart";
    case SystemEventType::ApplicationSuspend: return "applicationSuspend";
    case SystemEventType::ApplicationResume: return "applicationResume";
    case SystemEventType::ApplicationExit: return "applicationExit";
  }
  return "";
}

// The hook holds a bare this, so the Input must exist for as long as the display may call it.
Input::Input(Display& display, const Clock& clock) : display_(display), clock_(clock) {
  display_.addRemovalHook([this](Node* root) { onRemove(root); });
}

// A node counts as within itself, so removing the focused node directly is caught as well.
static bool within(const Node* n, const Node* root) {
  for (; n; n = n->parent()) {
    if (n == root) return true;
  }
  return false;
}

void Input::onRemove(Node* root) {
  for (auto& [id, st] : touches_) {
    Node* f = st.focus.get();
    if (f && within(f, root)) {
      // Focus is dropped before the listener runs, so what it does in reply no longer finds this
      // node holding the touch.
      st.focus.reset();
      TouchEvent e;
      e.phase = TouchPhase::Cancelled;
      e.id = id;
      // The state keeps no latest position, so the cancel is reported at the point where the touch
      // began.
      e.xStart = e.x = st.xStart;
      e.yStart = e.y = st.yStart;
      e.time = clock_.millisSinceStart();
      deliver(f, e);
    }
    if (Node* c = st.consumer.get(); c && within(c, root)) st.consumer.reset();
  }
}

void Input::unblock(Node* root) {
  // Also clears references whose node is gone, and every entry for root if it was blocked more
  // than once.
  std::erase_if(blocked_, [root](const NodeRef<Node>& r) { return !r || r.get() == root; });
}

bool Input::isBlocked(const Node* n) const {
  for (auto& r : blocked_) {
    if (r.get() == n) return true;
  }
  return false;
}

void Input::setFocus(Node* node, int touchId) {
  TouchState& st = touches_[touchId];
  st.focus = NodeRef<Node>(node);
}

Node* Input::focus(int touchId) const {
  // Looks up with find, since operator[] would create a state and make an unknown id pass for a
  // live touch.
  auto it = touches_.find(touchId);
  return it == touches_.end() ? nullptr : it->second.focus.get();
}

// Appends the hits under n to out, children before their group and later siblings first: a group
// whose children A and B are both hit gives B, A, group. The clip is in stage coordinates, and hit
// tells the caller whether anything in this subtree was hit.
void Input::collect(Node* n, const Transform& parentWorld, Point p, const Bounds* clip,
                    std::vector<Node*>& out, bool& hit) const {
  hit = false;
  if (n->removed()) return;
  bool shown = n->isVisible && n->alpha > 0;
  // An invisible node marked hit-testable can still be hit by its own shape, but its children are
  // not visited.
  if (!shown && !n->isHitTestable) return;
  if (isBlocked(n)) return;
  Transform world = parentWorld * n->localTransform();
  Bounds clipHere;
  if (auto* g = dynamic_cast<Group*>(n)) {
    const Bounds* childClip = clip;
    if (auto* c = dynamic_cast<Container*>(n)) {
      clipHere = world.map(c->clipRect());
      // Nested clips narrow each other, so a point must lie inside every container above a node.
      if (clip) clipHere = clipHere.intersect(*clip);
      if (!clipHere.contains(p)) return;
      childClip = &clipHere;
    }
    if (shown) {
      for (size_t i = g->numChildren(); i-- > 0;) {
        bool childHit = false;
        collect(g->child(i), world, p, childClip, out, childHit);
        hit = hit || childHit;
      }
    }
    Bounds own = n->localShape();
    // A transform without an inverse, such as a scale of zero, cannot bring the point into local
    // space, so the shape is not tested.
    if (!own.empty && world.invertible() && own.contains(world.inverse().apply(p))) hit = true;
    if (hit) out.push_back(n);
    return;
  }
  if (clip && !clip->contains(p)) return;
  if (!world.invertible()) return;
  if (n->localShape().contains(world.inverse().apply(p))) {
    hit = true;
    out.push_back(n);
  }
}

std::vector<Node*> Input::hitTest(Point p) const {
  std::vector<Node*> out;
  bool hit = false;
  Group& stage = display_.stage();
  Transform root;
  for (size_t i = stage.numChildren(); i-- > 0;) collect(stage.child(i), root, p, nullptr, out, hit);
  return out;
}

bool Input::deliver(Node* n, TouchEvent e) {
  e.target = n;
  return n->dispatchTouch(e);
}

bool Input::bubble(TouchEvent e, TouchState& st) {
  auto hits = hitTest({e.x, e.y});
  std::vector<NodeRef<Node>> refs(hits.begin(), hits.end());
  for (auto& r : refs) {
    Node* n = r.get();
    if (!n || !n->hasTouchListeners()) continue;
    if (deliver(n, e)) {
      // Remembered for maybeTakeOver, which needs a holder to cancel even when no node asked for
      // focus.
      if (e.phase == TouchPhase::Began) st.consumer = r;
      return true;
    }
  }
  e.target = nullptr;
  return globalTouch_.run(e);
}

void Input::maybeTakeOver(TouchEvent& e, TouchState& st) {
  Node* holder = st.focus ? st.focus.get() : st.consumer.get();
  if (!holder) return;
  for (Node* a = holder->parent(); a; a = a->parent()) {
    auto* interceptor = dynamic_cast<TouchInterceptor*>(a);
    if (!interceptor || !interceptor->shouldIntercept(e)) continue;
    // The cancel below may remove the taker, so it is held by reference and checked again before
    // it gets the touch.
    NodeRef<Node> taker(a);
    TouchEvent cancel = e;
    cancel.phase = TouchPhase::Cancelled;
    st.focus.reset();
    st.consumer.reset();
    deliver(holder, cancel);
    Node* t = taker.get();
    if (!t) return;
    st.takenOver = true;
    st.focus = taker;
    TouchEvent began = e;
    began.phase = TouchPhase::Began;
    // The taker's began is placed at the start of the touch: one that began at y 100 and is now at
    // 130 gives began at 100, then touch() delivers the move at 130 through the new focus.
    began.x = e.xStart;
    began.y = e.yStart;
    deliver(t, began);
    return;
  }
}

void Input::touch(TouchPhase phase, double x, double y, int id) {
  TouchEvent e;
  e.phase = phase;
  e.x = x;
  e.y = y;
  e.id = id;
  e.time = clock_.millisSinceStart();
  if (phase == TouchPhase::Began) {
    touches_[id] = TouchState{};
    touches_[id].xStart = x;
    touches_[id].yStart = y;
  } else if (!touches_.count(id)) {
    return;  // a touch we never saw begin
  }
  e.xStart = touches_[id].xStart;
  e.yStart = touches_[id].yStart;
  observers_.run(e);
  if (!touches_.count(id)) return;  // an observer ended this touch with one of its own
  TouchState& st = touches_[id];

  if (phase == TouchPhase::Moved && !st.takenOver) maybeTakeOver(e, st);

  if (Node* f = st.focus.get()) {
    // The last phase releases focus first, so a node removing itself is not also cancelled.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) st.focus.reset();
    deliver(f, e);
  } else if (phase == TouchPhase::Began || phase == TouchPhase::Moved || !st.takenOver) {
    bubble(e, st);
  }

  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    // The distance runs from start to end and the limit is included: with tapDistance 10, an end 6
    // across and 8 down is exactly 10 and a tap, while 7 and 8 is about 10.6 and not.
    bool wasTap = phase == TouchPhase::Ended && !touches_[id].takenOver &&
                  std::hypot(x - touches_[id].xStart, y - touches_[id].yStart) <= tapDistance;
    // Erased before the tap listeners run, so one that starts a touch with the same id does not
    // have it erased here.
    touches_.erase(id);
    if (wasTap) {
      // Tests again because the listeners of the ended phase may have changed the tree. A tap is
      // sent even when a node consumed the touch.
      auto hits = hitTest({x, y});
      std::vector<NodeRef<Node>> refs(hits.begin(), hits.end());
      for (auto& r : refs) {
        Node* n = r.get();
        if (!n || !n->hasTapListeners()) continue;
        TapEvent t{x, y, 1, n};
        if (n->dispatchTap(t)) break;
      }
    }
  }
}

void Input::tap(double x, double y) {
  touch(TouchPhase::Began, x, y);
  touch(TouchPhase::Ended, x, y);
}

bool Input::key(const KeyEvent& e) {
  const bool handled = keys_.run(e);
  if (!handled && platformKeys_) platformKeys_(e);
  return handled;
}

void Input::system(const SystemEvent& e) { system_.run(e); }

}  // namespace engine
