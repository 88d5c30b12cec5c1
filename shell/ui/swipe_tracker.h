#pragma once
// Classifies a finished swipe into one of eight directions and reports it 50 ms later, at most
// one report pending at a time. Detached until swipeEnable.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/owner.h"
#include "engine/input/input.h"
#include "engine/time/timers.h"

namespace vandrel {

struct SwipeEvent {
  std::string direction;  // "top", "bottom", "left", "right", "topLeft", ... (y grows down)
  double deltaX = 0, deltaY = 0;
};

// The direction of a swipe by its end point minus its start point.
std::string swipeDirection(double dx, double dy);

class SwipeTracker {
 public:
  using Callback = std::function<void(const SwipeEvent&)>;
  static constexpr double kDefaultThreshold = 200;
  static constexpr int kDelayMs = 50;

  SwipeTracker(engine::Input& input, engine::Timers& timers) : input_(input), timers_(timers) {}
  ~SwipeTracker() { swipeDisable(); }
  SwipeTracker(const SwipeTracker&) = delete;
  SwipeTracker& operator=(const SwipeTracker&) = delete;

  // A threshold once given stays for later enables. Never attaches twice.
  void swipeEnable(Callback callback, std::optional<double> threshold = std::nullopt);
  // Detaches; the callback and threshold stay.
  void swipeDisable();
  // The stage-wide touch listener itself; never consumes the touch.
  bool swipeTracker(const engine::TouchEvent& e);

  bool attached() const { return listener_ != 0; }
  bool busy() const { return busy_; }
  double threshold() const { return threshold_; }

 private:
  engine::Input& input_;
  engine::Timers& timers_;
  engine::Lifetime life_;
  Callback callback_;
  double threshold_ = kDefaultThreshold;
  double startX_ = 0, startY_ = 0;
  bool busy_ = false;
  uint64_t listener_ = 0;
};

}  // namespace vandrel
