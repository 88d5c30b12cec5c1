#pragma once
// Takes the connections waiting on a listening socket for an epoll loop, and never spins. When
// the process runs out of descriptors it gives up a spare one to take the waiting connection
// and close it at once, says so once, and stops watching the listener for a moment; at the
// owner's connection limit a new connection is closed at once, also said once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/unique_fd.h"

namespace vandrel::server {

class Log;

class Acceptor {
 public:
  // listenFd stays the caller's; it is watched in epollFd under tag.
  Acceptor(int listenFd, int epollFd, std::uint64_t tag, Log& log, std::string who);
  Acceptor(const Acceptor&) = delete;
  Acceptor& operator=(const Acceptor&) = delete;

  // Accepts everything waiting. Each connection kept goes to onAccepted as a non-blocking,
  // close-on-exec socket with TCP no-delay on; while full() says so, none is kept.
  void acceptAll(const std::function<bool()>& full, const std::function<void(int fd)>& onAccepted);
  // Milliseconds until the listener is watched again; -1 while it is watched.
  int pauseLeftMs() const;
  // Watches the listener again once its pause is over.
  void resumeIfDue();

 private:
  void pause();
  void watch(bool on);

  int listenFd_;
  int epollFd_;
  std::uint64_t tag_;
  Log& log_;
  std::string who_;
  engine::UniqueFd spareFd_;  // given up to take a connection when descriptors run out
  bool paused_ = false;
  std::chrono::steady_clock::time_point resumeAt_{};
  bool outOfDescriptors_ = false;  // said once until a connection is taken again
  bool atLimit_ = false;
};

}  // namespace vandrel::server
