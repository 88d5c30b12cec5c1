#pragma once
// The shared list of endlessly repeating timers. Scenes append every such timer they start;
// killTimers cancels them all at once when the player moves on.
#include <vector>

#include "engine/time/timers.h"

namespace vandrel {

class TimerList {
 public:
  explicit TimerList(engine::Timers& timers) : timers_(timers) {}

  void add(engine::TimerId id) { ids_.push_back(id); }
  // Cancels from the last appended to the first and leaves the list empty. A timer its owner
  // cancelled already is simply skipped by the engine.
  void killTimers();
  const std::vector<engine::TimerId>& ids() const { return ids_; }
  bool empty() const { return ids_.empty(); }

 private:
  engine::Timers& timers_;
  std::vector<engine::TimerId> ids_;
};

}  // namespace vandrel
