#include "engine/time/timers.h"

#include <algorithm>

namespace engine {

TimerId Timers::performWithDelay(Owner owner, int delayMs,
                                 std::function<void(const TimerEvent&)> fn, int iterations) {
  Item item;
  item.owner = std::move(owner);
  item.fn = std::move(fn);
  item.delay = std::max(0, delayMs);
  item.iterations = std::max(0, iterations);
  item.due = clock_.millisSinceStart() + item.delay;
  return items_.add(std::move(item));
}

bool Timers::cancel(TimerId id) { return items_.cancel(id); }

bool Timers::pause(TimerId id) {
  Item* it = items_.find(id);
  if (!it || it->paused) return false;
  it->paused = true;
  it->remaining = std::max<int64_t>(0, it->due - clock_.millisSinceStart());
  return true;
}

bool Timers::resume(TimerId id) {
  Item* it = items_.find(id);
  if (!it || !it->paused) return false;
  it->paused = false;
  it->due = clock_.millisSinceStart() + it->remaining;
  return true;
}

bool Timers::active(TimerId id) const {
  Item* it = items_.find(id);
  return it && it->owner.alive();
}

void Timers::cancelAll() { items_.cancelAll(); }

size_t Timers::pending() const {
  return items_.count([](const Item& it) { return it.owner.alive(); });
}

void Timers::update() {
  if (items_.passing()) return;  // a timer fires at most once per pass
  int64_t now = clock_.millisSinceStart();
  items_.pass([&](Item& it) {
    if (it.paused || it.due > now) return true;
    if (!it.owner.alive()) {
      it.gone = true;
      return true;
    }
    ++it.fired;
    bool last = it.iterations > 0 && it.fired >= it.iterations;
    if (last) {
      it.gone = true;
    } else {
      it.due += std::max(1, it.delay);
    }
    TimerEvent e{it.id, it.fired};
    auto fn = it.fn;  // the callback may cancel its own timer
    fn(e);
    return true;
  });
}

}  // namespace engine
