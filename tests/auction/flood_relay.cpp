/*
 * Plays a relay on a loopback socket from a background thread, so that a test can drive its game
 * while the bytes flow. The constructor binds the listener and starts run(), which accepts one
 * connection, waits for the start text and for release() if the flood is held, then sends prefix,
 * filler and suffix. The received text is shared with the test under a mutex; the connection, the
 * release and the finished state are atomics. The destructor must shut the sockets down before it
 * joins, since the thread may still be waiting on them.
 */
#include "tests/auction/flood_relay.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "support/loopback.h"

namespace vandrel::auction_test {

namespace {
// Every wait of the relay's thread ends by then, whatever the client does.
constexpr auto kBound = std::chrono::seconds(20);

// Polls in steps of 100 ms and sends without blocking, so the deadline is checked again even while
// the client reads nothing. A partial send moves data forward by n and the loop goes on with the
// rest.
bool sendAll(int fd, const char* data, std::size_t size, std::chrono::steady_clock::time_point end) {
  while (size > 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

FloodRelay::FloodRelay(Flood flood) : flood_(std::move(flood)) {
  // The bind comes before the thread starts: run() accepts on listener_, and port() must hold the
  // bound port once the constructor returns.
  listener_ = testing_support::bindLoopback(true, port_);
  thread_ = std::thread([this] { run(); });
}

FloodRelay::~FloodRelay() {
  ::shutdown(listener_, SHUT_RDWR);  // ends a wait in accept
  // The descriptor is shut down here but closed after the join, so its number cannot pass to
  // another socket while the thread still uses it.
  if (int c = connection_.load(); c >= 0) ::shutdown(c, SHUT_RDWR);
  thread_.join();
  if (int c = connection_.load(); c >= 0) ::close(c);
  ::close(listener_);
}

void FloodRelay::release() { released_ = true; }

std::string FloodRelay::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

bool FloodRelay::readUntil(int fd, const std::string& text) {
  const auto end = std::chrono::steady_clock::now() + kBound;
  while (std::chrono::steady_clock::now() < end) {
    {
      // The lock is held for the search and again for the append, but not during the poll, so
      // received() does not wait for the network.
      std::lock_guard<std::mutex> lock(mutex_);
      if (received_.find(text) != std::string::npos) return true;
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    received_.append(buf, static_cast<std::size_t>(n));
  }
  return false;
}

void FloodRelay::run() {
  const int fd = ::accept(listener_, nullptr, nullptr);
  if (fd < 0) return;
  connection_ = fd;
  const auto end = std::chrono::steady_clock::now() + kBound;
  bool started = readUntil(fd, flood_.startAfter);
  while (started && flood_.held && !released_) {
    if (std::chrono::steady_clock::now() > end) started = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (started && sendAll(fd, flood_.prefix.data(), flood_.prefix.size(), end)) {
    // One chunk serves the whole run, so a flood of 48 MiB costs 64 KiB here and goes out in 768
    // pieces; min() shortens the last piece when the size is no multiple.
    const std::string chunk(64 * 1024, flood_.filler);
    std::size_t left = flood_.bytes;
    bool ok = true;
    while (ok && left > 0) {
      const std::size_t n = std::min(left, chunk.size());
      ok = sendAll(fd, chunk.data(), n, end);
      left -= n;
    }
    if (ok && sendAll(fd, flood_.suffix.data(), flood_.suffix.size(), end)) {
      sentAll_ = true;
      if (!flood_.readUntil.empty()) readUntil(fd, flood_.readUntil);
    }
  }
  ::shutdown(fd, SHUT_WR);  // the client sees the end; the descriptor goes with the relay
}

}  // namespace vandrel::auction_test
