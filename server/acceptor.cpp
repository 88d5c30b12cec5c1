#include "server/acceptor.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/log.h"

namespace vandrel::server {

namespace {
// Long enough that a loop without descriptors does not wake for nothing, short enough that
// connections are taken again soon after descriptors come back.
constexpr auto kPause = std::chrono::milliseconds(100);

engine::UniqueFd openSpare() {
  return engine::UniqueFd(open("/dev/null", O_RDONLY | O_CLOEXEC));
}

bool outOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}
}  // namespace

Acceptor::Acceptor(int listenFd, int epollFd, std::uint64_t tag, Log& log, std::string who)
    : listenFd_(listenFd), epollFd_(epollFd), tag_(tag), log_(log), who_(std::move(who)),
      spareFd_(openSpare()) {}

void Acceptor::acceptAll(const std::function<bool()>& full,
                         const std::function<void(int fd)>& onAccepted) {
  for (;;) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      if (error == EINTR || error == ECONNABORTED) continue;
      if (error == EAGAIN || error == EWOULDBLOCK) return;
      if (outOfDescriptors(error)) {
        // The waiting connection would wake the loop again at once: take it with the spare
        // descriptor and close it, so its client hears a refusal instead of waiting.
        if (spareFd_) {
          spareFd_.reset();
          engine::UniqueFd(accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC));  // closed at once
          spareFd_ = openSpare();
        }
        if (!outOfDescriptors_)
          log_.line(who_ + ": out of descriptors (" + std::strerror(error) +
                    "); refusing connections until some are free");
        outOfDescriptors_ = true;
      } else {
        log_.line(who_ + ": accept failed: " + std::strerror(error));
      }
      pause();
      return;
    }
    if (full()) {
      ::close(fd);
      if (!atLimit_) log_.line(who_ + ": at its connection limit; refusing new connections");
      atLimit_ = true;
      continue;
    }
    if (outOfDescriptors_) log_.line(who_ + ": accepting connections again");
    outOfDescriptors_ = false;
    atLimit_ = false;
    if (!spareFd_) spareFd_ = openSpare();
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    onAccepted(fd);
  }
}

void Acceptor::pause() {
  paused_ = true;
  resumeAt_ = std::chrono::steady_clock::now() + kPause;
  watch(false);
}

int Acceptor::pauseLeftMs() const {
  if (!paused_) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      resumeAt_ - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

void Acceptor::resumeIfDue() {
  if (!paused_ || std::chrono::steady_clock::now() < resumeAt_) return;
  paused_ = false;
  watch(true);
}

void Acceptor::watch(bool on) {
  epoll_event ev{};
  ev.events = on ? EPOLLIN : 0u;
  ev.data.u64 = tag_;
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &ev);
}

}  // namespace vandrel::server
