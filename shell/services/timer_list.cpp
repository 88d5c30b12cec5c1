#include "shell/services/timer_list.h"

namespace vandrel {

void TimerList::killTimers() {
  // Taken out first: a cancelled timer's owner may append again while we walk.
  std::vector<engine::TimerId> ids = std::move(ids_);
  ids_.clear();
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) cancel_(*it);
}

}  // namespace vandrel
