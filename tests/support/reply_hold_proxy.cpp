/*
 * Passes bytes between clients and a server on one thread, which owns the links and runs a poll()
 * loop over their sockets. Each link has its own server connection and a buffer for each
 * direction; holding just keeps the buffer toward the client from being written. Other threads
 * never touch a link: they set atomic flags and write a byte to the wake pipe to end the poll, and
 * drop() and closeIdle() then wait for the thread to clear their flag.
 */
#include "support/reply_hold_proxy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "support/loopback.h"
#include "support/net_wait.h"

namespace testing_support {

namespace {

constexpr size_t kChunk = 64 * 1024;

// readInto() and writeFrom() loop until EAGAIN; on a blocking socket they would stall the one
// thread and with it every link.
void nonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// One client's connection and the proxy's own to the server.
struct Link {
  int client = -1, server = -1;
  std::string toServer, toClient;
  bool serverOpen = true;
  bool dead = false;
};

// Reads what is there into out; false once the peer has hung up or failed.
bool readInto(int fd, std::string& out) {
  char buf[kChunk];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

// Writes what it can of data; false when the peer has gone.
bool writeFrom(int fd, std::string& data) {
  while (!data.empty()) {
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n > 0) {
      data.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
  return true;
}

}  // namespace

ReplyHoldProxy::ReplyHoldProxy(int serverPort) : serverPort_(serverPort) {
  listen_ = bindLoopback(true, port_);
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  // Started last, since run() uses the listening socket and the pipe at once.
  thread_ = std::thread([this] { run(); });
}

ReplyHoldProxy::~ReplyHoldProxy() {
  stop_ = true;
  wake();
  // The thread must be gone before the descriptors it polls are closed.
  thread_.join();
  ::close(listen_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

std::string ReplyHoldProxy::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ReplyHoldProxy::wake() {
  const char c = 1;
  (void)!::write(wake_[1], &c, 1);
}

void ReplyHoldProxy::hold() {
  holding_ = true;
  wake();
}

void ReplyHoldProxy::release() {
  holding_ = false;
  wake();
}

void ReplyHoldProxy::ask(std::atomic<bool>& flag) {
  flag = true;
  wake();
  while (flag && !stop_) std::this_thread::yield();
}

void ReplyHoldProxy::drop() {
  ask(drop_);
  // Only now: released before the drop, the held answers could still go out.
  release();
}

void ReplyHoldProxy::closeIdle() { ask(closeIdle_); }

bool ReplyHoldProxy::waitForHeldReply(const std::function<void()>& step, std::chrono::milliseconds bound) {
  // Needs hold() first, as held_ stays 0 otherwise.
  return pollUntil(step, [this] { return held_ > 0; }, bound);
}

void ReplyHoldProxy::run() {
  std::vector<Link> links;
  while (!stop_) {
    const bool holding = holding_;
    std::vector<pollfd> fds{{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (const Link& l : links) {
      // POLLOUT is asked for only when there is something to send now; a writable socket would
      // otherwise end every poll at once.
      fds.push_back({l.client, static_cast<short>(POLLIN | (!holding && !l.toClient.empty() ? POLLOUT : 0)), 0});
      const short toServer = static_cast<short>(l.serverOpen ? POLLIN | (l.toServer.empty() ? 0 : POLLOUT) : 0);
      // poll() skips a descriptor of -1. It would report a hung-up server even with no events
      // asked for, and the loop would spin while its answer is held.
      fds.push_back({toServer ? l.server : -1, toServer, 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
    if (fds[1].revents) {
      char drain[64];
      // Emptied before the flags below are read, so a flag set later leaves its byte in the pipe
      // and the next poll returns at once.
      while (::read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    // Before anything more reaches the clients.
    const bool dropping = drop_, closingIdle = closeIdle_;
    for (size_t i = 0; i < links.size(); ++i) {
      Link& l = links[i];
      if (dropping && !l.toClient.empty()) l.dead = true;
      if (closingIdle && l.toClient.empty() && l.toServer.empty()) l.dead = true;
      if (l.dead) continue;
      // Two entries come before the links: link 0 has 2 and 3, link 1 has 4 and 5. New links are
      // added only after this loop, so the places still match.
      const short c = fds[2 + 2 * i].revents, s = fds[3 + 2 * i].revents;
      if (c & (POLLIN | POLLHUP | POLLERR)) l.dead = !readInto(l.client, l.toServer);
      // Bytes read before the server hung up stay in toClient, so the link is not closed for that
      // alone.
      if (s & (POLLIN | POLLHUP | POLLERR)) l.serverOpen = readInto(l.server, l.toClient);
      if (!l.dead && !l.toServer.empty() && l.serverOpen) l.serverOpen = writeFrom(l.server, l.toServer);
      if (!l.dead && !holding_ && !l.toClient.empty()) l.dead = !writeFrom(l.client, l.toClient);
      // The server has said all it will and it has reached the client.
      if (!l.serverOpen && l.toClient.empty()) l.dead = true;
    }
    size_t held = 0;
    for (auto it = links.begin(); it != links.end();) {
      if (it->dead) {
        ::close(it->client);
        ::close(it->server);
        it = links.erase(it);
        continue;
      }
      held += it->toClient.size();
      ++it;
    }
    // Stored before the flags are cleared, so a caller back from drop() or closeIdle() sees a
    // count taken after the closing.
    held_ = holding_ ? held : 0;
    if (dropping) drop_ = false;
    if (closingIdle) closeIdle_ = false;
    if (fds[0].revents & POLLIN) {
      const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      const int server = connectLoopback(serverPort_);
      if (server < 0) {
        ::close(client);
        continue;
      }
      nonBlocking(client);
      nonBlocking(server);
      links.push_back(Link{.client = client, .server = server});
    }
  }
  for (Link& l : links) {
    ::close(l.client);
    ::close(l.server);
  }
}

}  // namespace testing_support
