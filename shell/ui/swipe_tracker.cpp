/*
 * Remembers where a touch began and, when it ends, turns the offset into a direction that a timer
 * hands to the callback. busy_ is set from the scheduling until the callback has returned, and
 * swipes that end in between are dropped.
 */
#include "shell/ui/swipe_tracker.h"

#include <cmath>
#include <limits>

namespace vandrel {

std::string swipeDirection(double dx, double dy) {
  double major = std::abs(dy) > std::abs(dx) ? dy : dx;
  double minor = std::abs(dy) > std::abs(dx) ? dx : dy;
  // A straight swipe (minor 0) has an infinite ratio and is never diagonal.
  double ratio = minor == 0 ? std::numeric_limits<double>::infinity()
                            : std::abs(major) / std::abs(minor);
  // (100, -80) has ratio 1.25 and is "topRight"; (100, -50) has ratio 2 and is "right".
  if (ratio < 1.5) {
    if (dx > 0 && dy < 0) return "topRight";
    if (dx > 0 && dy > 0) return "bottomRight";
    if (dx < 0 && dy < 0) return "topLeft";
    return "bottomLeft";
  }
  if (std::abs(dx) > std::abs(dy)) {
    if (dx > 0) return "right";
    if (dx < 0) return "left";
  }
  if (std::abs(dx) < std::abs(dy) && dy < 0) return "top";
  return "bottom";
}

void SwipeTracker::swipeEnable(Callback callback, std::optional<double> threshold) {
  if (threshold) threshold_ = *threshold;
  // Removes the earlier listener first, so enabling again replaces it.
  swipeDisable();
  callback_ = std::move(callback);
  listener_ = input_.addTouchListener(life_.owner(),
                                      [this](const engine::TouchEvent& e) { return swipeTracker(e); });
}

void SwipeTracker::swipeDisable() {
  if (listener_ == 0) return;
  input_.removeTouchListener(listener_);
  listener_ = 0;
}

bool SwipeTracker::swipeTracker(const engine::TouchEvent& e) {
  if (e.phase == engine::TouchPhase::Began) {
    startX_ = e.x;
    startY_ = e.y;
    return false;
  }
  if (e.phase != engine::TouchPhase::Ended) return false;
  double dx = e.x - startX_, dy = e.y - startY_;
  SwipeEvent swipe{swipeDirection(dx, dy), dx, dy};
  startX_ = startY_ = 0;
  // The length is the sum of both distances, not the straight line: 120 across and 80 down make
  // 200, which does not pass the default threshold.
  if (busy_ || std::abs(dx) + std::abs(dy) <= threshold_) return false;
  busy_ = true;
  // The swipe is captured by value, but callback_ is read when the timer fires.
  timers_.performWithDelay(life_.owner(), kDelayMs, [this, swipe](const engine::TimerEvent&) {
    if (callback_) callback_(swipe);
    busy_ = false;
  });
  return false;
}

}  // namespace vandrel
