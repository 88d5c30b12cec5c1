#pragma once
// A list of callbacks bound to owners that survives change while it runs: callbacks added
// during a pass run from the next pass, removed ones are skipped at once, and a callback
// whose owner has gone is dropped without being called.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/owner.h"
#include "engine/time/schedule_list.h"

namespace engine {

template <class Signature>
class ListenerList;

template <class R, class... Args>
class ListenerList<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  uint64_t add(Owner owner, Fn fn) { return items_.add(Item{0, false, std::move(owner), std::move(fn)}); }
  bool remove(uint64_t id) { return items_.cancel(id); }
  size_t size() const {
    return items_.count([](const Item& it) { return it.owner.alive(); });
  }

  // Calls every callback in order. For a bool signature the pass stops at the first one that
  // returns true, and the result says whether any did.
  bool run(Args... args) {
    bool consumed = false;
    items_.pass([&](Item& it) {
      if (!it.owner.alive()) {
        it.gone = true;
        return true;
      }
      Fn fn = it.fn;  // the callback may remove itself
      if constexpr (std::is_same_v<R, bool>) {
        consumed = fn(args...);
        return !consumed;
      } else {
        fn(args...);
        return true;
      }
    });
    return consumed;
  }

 private:
  struct Item {
    uint64_t id;
    bool gone;
    Owner owner;
    Fn fn;
  };
  ScheduleList<Item> items_;
};

}  // namespace engine
