#pragma once
// Waiting on real sockets: poll until a condition holds, with a bound in real time.
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Calls step() (e.g. a client's poll) until done() or the bound passes; true when done.
inline bool pollUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
