#pragma once
// The list under timers, transitions and per-frame listeners, with the rules they share:
// an item added during a pass waits for the next pass, a cancelled item is skipped at once
// and dropped when the outermost pass ends, and items keep their address while they live,
// so a callback may add, cancel or reschedule anything, itself included.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Item has `uint64_t id` and `bool gone`; the list gives out the ids.
template <class Item>
class ScheduleList {
 public:
  uint64_t add(Item item) {
    item.id = ++lastId_;
    item.gone = false;
    items_.push_back(std::make_unique<Item>(std::move(item)));
    return lastId_;
  }
  Item* find(uint64_t id) const {
    for (auto& it : items_) {
      if (it->id == id && !it->gone) return it.get();
    }
    return nullptr;
  }
  bool cancel(uint64_t id) {
    Item* it = find(id);
    if (it) it->gone = true;
    return it != nullptr;
  }
  void cancelAll() {
    for (auto& it : items_) it->gone = true;
  }
  template <class Pred>
  size_t count(Pred live) const {
    return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [&](const auto& it) {
      return !it->gone && live(*it);
    }));
  }
  template <class Fn>
  void forEach(Fn fn) {
    for (auto& it : items_) {
      if (!it->gone) fn(*it);
    }
  }

  // Calls step(item) for each item present at the start that is not cancelled; step returns
  // false to end the pass early. A pass may run inside another (a callback that runs the
  // list again); cancelled items go when the outermost one ends.
  template <class Step>
  void pass(Step step) {
    size_t n = items_.size();
    ++depth_;
    for (size_t i = 0; i < n; ++i) {
      Item* it = items_[i].get();
      if (it->gone) continue;
      if (!step(*it)) break;
    }
    if (--depth_ == 0) std::erase_if(items_, [](const auto& p) { return p->gone; });
  }
  bool passing() const { return depth_ > 0; }

 private:
  std::vector<std::unique_ptr<Item>> items_;
  uint64_t lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
