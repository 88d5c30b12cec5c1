#include "shell/services/timer_list.h"

namespace vandrel {

TimerList::TimerList(engine::Timers& timers, Cancel cancel)
    : timers_(timers),
      cancel_(cancel ? std::move(cancel)
                     : Cancel([&timers](engine::TimerId id) { timers.cancel(id); })) {}

engine::TimerId TimerList::add(engine::Owner owner, int periodMs,
                               std::function<void(const engine::TimerEvent&)> fn) {
  const engine::TimerId id = timers_.performWithDelay(std::move(owner), periodMs, std::move(fn), 0);
  ids_.push_back(id);
  return id;
}

void TimerList::killTimers() {
  // Taken out first: a cancelled timer's owner may append again while we walk.
  std::vector<engine::TimerId> ids = std::move(ids_);
  ids_.clear();
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) cancel_(*it);
}

}  // namespace vandrel
