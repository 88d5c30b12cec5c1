#pragma once
// Timers on the engine's clock. Each is bound to an owner and never fires once the owner is
// gone. Cancelling, pausing, resuming or starting timers from inside a callback is allowed:
// a timer started during a pass runs from the next pass, and a timer fires at most once per
// pass.
#include <cstdint>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/owner.h"
#include "engine/time/schedule_list.h"

namespace engine {

using TimerId = uint64_t;

struct TimerEvent {
  TimerId id = 0;
  int count = 0;  // how many times it has fired, this time included
};

class Timers {
 public:
  explicit Timers(const Clock& clock) : clock_(clock) {}

  // iterations: how many times it fires; 0 = without end.
  TimerId performWithDelay(Owner owner, int delayMs, std::function<void(const TimerEvent&)> fn,
                           int iterations = 1);
  bool cancel(TimerId id);
  // Pausing keeps the time left; resuming counts it down again from now.
  bool pause(TimerId id);
  bool resume(TimerId id);
  bool active(TimerId id) const;  // scheduled, not cancelled, owner alive (paused counts)
  void cancelAll();
  void update();  // fires what is due at the clock's time
  size_t pending() const;

 private:
  struct Item {
    TimerId id = 0;
    bool gone = false;
    Owner owner;
    std::function<void(const TimerEvent&)> fn;
    int delay;
    int iterations;
    int fired = 0;
    int64_t due;
    bool paused = false;
    int64_t remaining = 0;
  };
  const Clock& clock_;
  ScheduleList<Item> items_;
};

}  // namespace engine
