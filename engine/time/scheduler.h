#pragma once
// Everything that runs on the clock in a frame, in one pass with one order: due timers first,
// then transitions (so a tween started by a timer moves in the same frame), then per-frame
// listeners (which see the positions of this frame).
#include <cstdint>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/owner.h"
#include "engine/time/listener_list.h"
#include "engine/time/timers.h"
#include "engine/time/transitions.h"

namespace engine {

struct FrameEvent {
  int64_t time = 0;  // ms since start
  uint64_t frame = 0;
};

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : timers_(clock), transitions_(clock) {}

  Timers& timers() { return timers_; }
  Transitions& transitions() { return transitions_; }
  uint64_t addFrameListener(Owner owner, std::function<void(const FrameEvent&)> fn) {
    return frameListeners_.add(std::move(owner), std::move(fn));
  }
  void removeFrameListener(uint64_t id) { frameListeners_.remove(id); }

  void run(const FrameEvent& e) {
    timers_.update();
    transitions_.update();
    frameListeners_.run(e);
  }

 private:
  Timers timers_;
  Transitions transitions_;
  ListenerList<void(const FrameEvent&)> frameListeners_;
};

}  // namespace engine
