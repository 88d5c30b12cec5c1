#pragma once
// The shared list of endlessly repeating timers (`timers`). A screen starts every such timer
// through add, bound to itself; killTimers cancels them all at once when the player moves on,
// and a timer whose screen has gone ends by itself before that.
#include <functional>
#include <vector>

#include "engine/time/timers.h"

namespace vandrel {

class TimerList {
 public:
  using Cancel = std::function<void(engine::TimerId)>;
  explicit TimerList(engine::Timers& timers) : TimerList(timers, nullptr) {}
  // A list that cancels through the given function (tests watch the order).
  TimerList(engine::Timers& timers, Cancel cancel);

  // Starts a timer that fires every periodMs without end while owner lives, and appends it.
  engine::TimerId add(engine::Owner owner, int periodMs,
                      std::function<void(const engine::TimerEvent&)> fn);
  // Cancels from the last appended to the first and leaves the list empty. A timer that has
  // ended already (cancelled, or its owner gone) stays listed until then and is skipped.
  void killTimers();
  const std::vector<engine::TimerId>& ids() const { return ids_; }
  bool empty() const { return ids_.empty(); }

 private:
  engine::Timers& timers_;
  Cancel cancel_;
  std::vector<engine::TimerId> ids_;
};

}  // namespace vandrel
