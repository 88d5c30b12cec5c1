#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

ScrollView::ScrollView(Display& d, ScrollViewOptions o, Input& input, Transitions& transitions)
    : Container(d, o.width, o.height, NodeKind::ScrollView),
      o_(std::move(o)),
      input_(input),
      transitions_(transitions) {
  x = o_.x;
  y = o_.y;
  content_ = d.newGroup(this);
  content_->name = "content";
  setScrollPosition(0, 0);
  addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

ScrollView* newScrollView(Engine& engine, Group* parent, ScrollViewOptions o) {
  return engine.display().create<ScrollView>(parent, std::move(o), engine.input(),
                                             engine.transitions());
}

Point ScrollView::scrollPosition() const {
  return {content_->x + anchorX * w_, content_->y + anchorY * h_};
}

void ScrollView::setScrollPosition(double sx, double sy) {
  content_->x = -anchorX * w_ + (o_.horizontalScrollDisabled ? 0 : sx);
  content_->y = -anchorY * h_ + (o_.verticalScrollDisabled ? 0 : sy);
}

void ScrollView::scrollToPosition(double sx, double sy, int timeMs,
                                  std::function<void()> onComplete) {
  glide(sx, sy, timeMs, Easing::OutQuad, std::move(onComplete));
}

void ScrollView::glide(double sx, double sy, int timeMs, Easing easing,
                       std::function<void()> onComplete) {
  transitions_.cancel(content_);
  Tween t;
  if (!o_.horizontalScrollDisabled) t.x = -anchorX * w_ + sx;
  if (!o_.verticalScrollDisabled) t.y = -anchorY * h_ + sy;
  t.time = timeMs;
  t.easing = easing;
  if (onComplete) t.onComplete = [done = std::move(onComplete)](Node*) { done(); };
  transitions_.to(content_, std::move(t));
}

double ScrollView::limit(bool horizontal) const {
  Bounds b = content_->localBounds();
  double extent = horizontal ? std::max(o_.scrollWidth, b.empty ? 0 : b.xMax)
                             : std::max(o_.scrollHeight, b.empty ? 0 : b.yMax);
  double view = horizontal ? w_ : h_;
  return std::min(0.0, view - extent);
}

// Past an end the content follows the finger at half speed, and no further than overscroll.
double ScrollView::clampSoft(double v, double lo) const {
  if (v > 0) return std::min(o_.overscroll, v / 2);
  if (v < lo) return std::max(lo - o_.overscroll, lo + (v - lo) / 2);
  return v;
}

bool ScrollView::shouldIntercept(const TouchEvent& e) const {
  return (!o_.verticalScrollDisabled && std::abs(e.y - e.yStart) > o_.threshold) ||
         (!o_.horizontalScrollDisabled && std::abs(e.x - e.xStart) > o_.threshold);
}

// The content keeps moving after a flick, slowing by the friction each frame, and stops at
// the ends.
void ScrollView::fling() {
  double dt = std::max<int64_t>(1, last_.time - beforeLast_.time);
  double frame = kFrameMs;
  double vx = (last_.x - beforeLast_.x) / dt * frame, vy = (last_.y - beforeLast_.y) / dt * frame;
  double f = std::clamp(o_.friction, 0.0, 0.995);
  double carry = f / (1 - f);  // the sum of f + f^2 + ... : how many frames' worth it travels
  Point p = scrollPosition();
  double sx = std::clamp(p.x + vx * carry, limit(true), 0.0);
  double sy = std::clamp(p.y + vy * carry, limit(false), 0.0);
  // Speed falls below a hundredth after log(0.01) / log(f) frames.
  int frames = f > 0 ? static_cast<int>(std::ceil(std::log(0.01) / std::log(f))) : 1;
  int ms = std::clamp(static_cast<int>(frames * frame), o_.springBackMs, 3000);
  if (sx != p.x || sy != p.y) glide(sx, sy, ms, Easing::OutExpo, {});
}

bool ScrollView::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      transitions_.cancel(content_);
      grabbedAt_ = scrollPosition();
      input_.setFocus(this, e.id);
      last_ = e;
      moves_ = 0;
      return true;
    case TouchPhase::Moved: {
      beforeLast_ = last_;
      last_ = e;
      ++moves_;
      double sx = clampSoft(grabbedAt_.x + (e.x - e.xStart), limit(true));
      double sy = clampSoft(grabbedAt_.y + (e.y - e.yStart), limit(false));
      setScrollPosition(sx, sy);
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      Point p = scrollPosition();
      double sx = std::clamp(p.x, limit(true), 0.0), sy = std::clamp(p.y, limit(false), 0.0);
      if (sx != p.x || sy != p.y) {
        scrollToPosition(sx, sy, o_.springBackMs);  // pulled past an end: back first
      } else if (e.phase == TouchPhase::Ended && moves_ > 0 && e.time - last_.time < 100) {
        fling();
      }
      return true;
    }
  }
  return true;
}

}  // namespace engine
