/*
 * Sets up an epoll loop in one go: open gathers the listening socket, the epoll set and the
 * eventfd, and builds the object only once it has all three, so a failure on the way closes what
 * was opened. Each watched descriptor carries a tag in its event data, by which the owner tells
 * the sources apart after wait.
 */
#include "server/listen_loop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/listen_socket.h"
#include "server/log.h"

namespace vandrel::server {

std::unique_ptr<ListenLoop> ListenLoop::open(const std::string& host, int port, Log& log,
                                             const std::string& who, const std::string& loopName,
                                             std::string& error) {
  ListenResult listening = openListenSocket(host, port);
  if (!listening.fd) {
    error = listening.error;
    return nullptr;
  }
  engine::UniqueFd epollFd(epoll_create1(EPOLL_CLOEXEC));
  engine::UniqueFd wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (!epollFd || !wakeFd) {
    error = "cannot set up " + loopName + ": " + std::strerror(errno);
    return nullptr;
  }
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kListenTag;
  epoll_ctl(epollFd.get(), EPOLL_CTL_ADD, listening.fd.get(), &ev);
  ev.data.u64 = kWakeTag;
  epoll_ctl(epollFd.get(), EPOLL_CTL_ADD, wakeFd.get(), &ev);
  return std::unique_ptr<ListenLoop>(new ListenLoop(log, who, std::move(listening.fd), listening.port,
                                                    std::move(epollFd), std::move(wakeFd)));
}

// The acceptor gets bare descriptors read from members, so listenFd_ and epollFd_ have to stay
// declared before acceptor_; that order also destroys the acceptor before they close.
ListenLoop::ListenLoop(Log& log, std::string who, engine::UniqueFd listenFd, int port,
                       engine::UniqueFd epollFd, engine::UniqueFd wakeFd)
    : log_(log),
      who_(std::move(who)),
      listenFd_(std::move(listenFd)),
      port_(port),
      epollFd_(std::move(epollFd)),
      wakeFd_(std::move(wakeFd)),
      acceptor_(std::make_unique<Acceptor>(listenFd_.get(), epollFd_.get(), kListenTag, log_, who_)) {}

bool ListenLoop::watchNew(int fd, std::uint64_t tag) {
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = tag;
  return epoll_ctl(epollFd_.get(), EPOLL_CTL_ADD, fd, &ev) == 0;
}

int ListenLoop::wait(epoll_event* events, int maxEvents, int timeoutMs) {
  const int count = epoll_wait(epollFd_.get(), events, maxEvents, timeoutMs);
  if (count >= 0) return count;
  if (errno == EINTR) return 0;
  log_.line(who_ + ": event loop failed: " + std::strerror(errno));
  return -1;
}

void ListenLoop::wake() {
  // Adds to the eventfd's counter, which makes it readable. Nothing reads it back, so the wake-up
  // stays on for later waits too. A write refused by a full counter loses nothing, as the
  // descriptor is readable already.
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wakeFd_.get(), &one, sizeof one);
}

}  // namespace vandrel::server
