#pragma once
// The setup the server's epoll loops share: a listening socket, an epoll set that watches it
// and a wake-up, the acceptor for it and the tags of new connections. The owner keeps its own
// connections and runs the loop on its thread; wake() ends a wait from any other thread.
#include <sys/epoll.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/unique_fd.h"
#include "server/acceptor.h"

namespace vandrel::server {

class Log;

class ListenLoop {
 public:
  // What wait() reports for the listening socket and for the wake-up.
  static constexpr std::uint64_t kListenTag = 0;
  static constexpr std::uint64_t kWakeTag = 1;

  // Binds (port 0: any free port) and sets the loop up; nothing, and the reason in error, when
  // it cannot. who starts the loop's console lines ("http", "relay"); loopName says in the
  // error which loop could not be set up.
  static std::unique_ptr<ListenLoop> open(const std::string& host, int port, Log& log,
                                          const std::string& who, const std::string& loopName,
                                          std::string& error);
  ListenLoop(const ListenLoop&) = delete;
  ListenLoop& operator=(const ListenLoop&) = delete;

  int port() const { return port_; }
  int epollFd() const { return epollFd_.get(); }
  Acceptor& acceptor() { return *acceptor_; }

  // A tag of its own for the next connection.
  std::uint64_t newTag() { return nextTag_++; }
  // Watches a new connection for reading under its tag; false when the epoll set refuses it.
  bool watchNew(int fd, std::uint64_t tag);
  // Waits up to timeoutMs (-1: no bound) for events. A signal ends the wait with none, so the
  // caller works out its time again; -1 when the wait failed, said in one console line.
  int wait(epoll_event* events, int maxEvents, int timeoutMs);
  // Makes the loop's wait report kWakeTag.
  void wake();

 private:
  ListenLoop(Log& log, std::string who, engine::UniqueFd listenFd, int port, engine::UniqueFd epollFd,
             engine::UniqueFd wakeFd);

  Log& log_;
  std::string who_;
  engine::UniqueFd listenFd_;
  int port_;
  engine::UniqueFd epollFd_;
  engine::UniqueFd wakeFd_;
  std::unique_ptr<Acceptor> acceptor_;
  std::uint64_t nextTag_ = 2;  // after the listener's and the wake-up's
};

}  // namespace vandrel::server
