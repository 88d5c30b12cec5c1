#pragma once
// The shared list of endlessly repeating timers. Scenes append every such timer they start;
// killTimers cancels them all at once when the player moves on.
#include <functional>
#include <vector>

#include "engine/time/timers.h"

namespace vandrel {

class TimerList {
 public:
  using Cancel = std::function<void(engine::TimerId)>;
  explicit TimerList(engine::Timers& timers)
      : cancel_([&timers](engine::TimerId id) { timers.cancel(id); }) {}
  // A list that cancels through the given function (tests watch the order).
  explicit TimerList(Cancel cancel) : cancel_(std::move(cancel)) {}

  void add(engine::TimerId id) { ids_.push_back(id); }
  // Cancels from the last appended to the first and leaves the list empty. A timer its owner
  // cancelled already is simply skipped by the engine.
  void killTimers();
  const std::vector<engine::TimerId>& ids() const { return ids_; }
  bool empty() const { return ids_.empty(); }

 private:
  Cancel cancel_;
  std::vector<engine::TimerId> ids_;
};

}  // namespace vandrel
