#pragma once
// A list of callbacks bound to owners that survives change while it runs: callbacks added
// during a pass run from the next pass, removed ones are skipped at once, and a callback
// whose owner has gone is dropped without being called.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/owner.h"

namespace engine {

template <class Signature>
class ListenerList;

template <class R, class... Args>
class ListenerList<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  uint64_t add(Owner owner, Fn fn) {
    items_.push_back(std::make_unique<Item>(Item{++lastId_, std::move(owner), std::move(fn)}));
    return lastId_;
  }
  bool remove(uint64_t id) {
    for (auto& it : items_) {
      if (it->id == id && !it->gone) {
        it->gone = true;
        return true;
      }
    }
    return false;
  }
  size_t size() const {
    size_t n = 0;
    for (auto& it : items_) n += (!it->gone && it->owner.alive()) ? 1 : 0;
    return n;
  }

  // Calls every callback in order. For a bool signature the pass stops at the first one that
  // returns true, and the result says whether any did.
  bool run(Args... args) {
    bool consumed = false;
    size_t n = items_.size();
    ++depth_;
    for (size_t i = 0; i < n; ++i) {
      Item* it = items_[i].get();
      if (it->gone) continue;
      if (!it->owner.alive()) {
        it->gone = true;
        continue;
      }
      Fn fn = it->fn;  // the callback may remove itself
      if constexpr (std::is_same_v<R, bool>) {
        if (fn(args...)) {
          consumed = true;
          break;
        }
      } else {
        fn(args...);
      }
    }
    if (--depth_ == 0) std::erase_if(items_, [](const auto& p) { return p->gone; });
    return consumed;
  }

 private:
  struct Item {
    uint64_t id;
    Owner owner;
    Fn fn;
    bool gone = false;
  };
  std::vector<std::unique_ptr<Item>> items_;
  uint64_t lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
