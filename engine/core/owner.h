#pragma once
// Scheduled work (a timer, a transition, a listener, a reply callback) is bound to an owner
// and dropped once the owner is gone. An Owner is just "are you still there?": nodes and
// scenes answer through their checked handles, modules through a Lifetime they hold.
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Owner {
 public:
  Owner() = default;  // no owner: never expires
  explicit Owner(std::function<bool()> alive) : alive_(std::move(alive)) {}
  bool alive() const { return !alive_ || alive_(); }

 private:
  std::function<bool()> alive_;
};

// Held by a module or any plain object; its owner() expires when it is destroyed or reset.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  Owner owner() const {
    std::weak_ptr<char> w = token_;
    return Owner([w] { return !w.expired(); });
  }
  // Ends everything bound so far; later owner() calls are alive again.
  void reset() { token_ = std::make_shared<char>(0); }

 private:
  std::shared_ptr<char> token_;
};

}  // namespace engine
