#include "engine/time/timers.h"

#include <algorithm>

namespace engine {

TimerId Timers::performWithDelay(Owner owner, int delayMs,
                                 std::function<void(const TimerEvent&)> fn, int iterations) {
  auto item = std::make_unique<Item>();
  item->id = ++lastId_;
  item->owner = std::move(owner);
  item->fn = std::move(fn);
  item->delay = std::max(0, delayMs);
  item->iterations = std::max(0, iterations);
  item->due = clock_.millisSinceStart() + item->delay;
  items_.push_back(std::move(item));
  return lastId_;
}

Timers::Item* Timers::find(TimerId id) const {
  for (auto& it : items_) {
    if (it->id == id && !it->gone) return it.get();
  }
  return nullptr;
}

bool Timers::cancel(TimerId id) {
  Item* it = find(id);
  if (!it) return false;
  it->gone = true;
  return true;
}

bool Timers::pause(TimerId id) {
  Item* it = find(id);
  if (!it || it->paused) return false;
  it->paused = true;
  it->remaining = std::max<int64_t>(0, it->due - clock_.millisSinceStart());
  return true;
}

bool Timers::resume(TimerId id) {
  Item* it = find(id);
  if (!it || !it->paused) return false;
  it->paused = false;
  it->due = clock_.millisSinceStart() + it->remaining;
  return true;
}

bool Timers::active(TimerId id) const {
  Item* it = find(id);
  return it && it->owner.alive();
}

void Timers::cancelAll() {
  for (auto& it : items_) it->gone = true;
}

size_t Timers::pending() const {
  return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](const auto& it) {
    return !it->gone && it->owner.alive();
  }));
}

void Timers::update() {
  if (running_) return;
  running_ = true;
  int64_t now = clock_.millisSinceStart();
  size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) {
    Item* it = items_[i].get();
    if (it->gone || it->paused || it->due > now) continue;
    if (!it->owner.alive()) {
      it->gone = true;
      continue;
    }
    ++it->fired;
    bool last = it->iterations > 0 && it->fired >= it->iterations;
    if (last) {
      it->gone = true;
    } else {
      it->due += std::max(1, it->delay);
    }
    TimerEvent e{it->id, it->fired};
    auto fn = it->fn;  // the callback may cancel its own timer
    fn(e);
  }
  std::erase_if(items_, [](const auto& p) { return p->gone; });
  running_ = false;
}

}  // namespace engine
