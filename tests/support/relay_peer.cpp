/*
 * Talks to the relay over one loopback socket and keeps the bytes received, in order, in
 * received_. Each wait fixes a deadline, then lets readOnce() poll with the time left until its
 * condition holds, the deadline passes or the relay hangs up. frames() cuts received_ up afresh on
 * each call, so a frame that came in pieces is seen once its end is there.
 */
#include "support/relay_peer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "support/loopback.h"

namespace testing_support {

namespace {
constexpr std::string_view kStart = "__JSON__START__";
constexpr std::string_view kEnd = "__JSON__END__";
constexpr std::string_view kMarkerPrefix = "{\"peerReady\":";

// Never negative, since poll() takes a negative timeout as no limit at all.
int remainingMs(std::chrono::steady_clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}
}  // namespace

RelayPeer::RelayPeer(int port) : fd_(connectLoopback(port)) {}

RelayPeer::~RelayPeer() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RelayPeer::frame(std::string_view json) {
  return std::string(kStart) + std::string(json) + std::string(kEnd);
}

bool RelayPeer::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send() may take only part of the bytes; the rest goes round again. MSG_NOSIGNAL turns a
    // closed peer into an error return instead of SIGPIPE.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool RelayPeer::subscribe(const std::string& channel, std::size_t cut) {
  // The descriptor number tells apart the markers of peers open at the same time in this process:
  // descriptor 7 sends {"peerReady":7}.
  std::string marker = std::string(kMarkerPrefix) + std::to_string(fd_) + "}";
  std::string subscribeFrame = "__SUBSCRIBE__" + channel + "__ENDSUBSCRIBE__";
  // npos becomes the full length, so the second send is empty and succeeds at once. For channel
  // "a" the frame has 30 bytes, and a cut of 5 sends 5 and then 25.
  cut = std::min(cut, subscribeFrame.size());
  if (!send(std::string_view(subscribeFrame).substr(0, cut))) return false;
  // The short pause gives the first part a chance to arrive by itself; what is read meanwhile
  // stays in received_.
  if (cut < subscribeFrame.size()) drainFor(std::chrono::milliseconds(1));
  if (!send(std::string_view(subscribeFrame).substr(cut))) return false;
  if (!send(frame(marker))) return false;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (received_.find(frame(marker)) == std::string::npos) {
    if (!readOnce(remainingMs(end)) || remainingMs(end) == 0) return false;
  }
  return true;
}

bool RelayPeer::readOnce(int timeoutMs) {
  if (closed_) return false;
  pollfd p{fd_, POLLIN, 0};
  // A timeout also returns true, so false keeps its one meaning, closed, and callers must check
  // their own deadline.
  if (::poll(&p, 1, timeoutMs) <= 0) return true;
  char buffer[65536];
  ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  received_.append(buffer, static_cast<size_t>(n));
  return true;
}

bool RelayPeer::waitFrames(std::size_t count, std::chrono::milliseconds bound) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (frames().size() < count) {
    // Counts again, because the last read may have brought the missing frame just as time ran out.
    if (!readOnce(remainingMs(end)) || remainingMs(end) == 0) return frames().size() >= count;
  }
  return true;
}

bool RelayPeer::waitBytes(std::size_t count, std::chrono::milliseconds bound) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (received_.size() < count) {
    if (!readOnce(remainingMs(end)) || remainingMs(end) == 0) return received_.size() >= count;
  }
  return true;
}

bool RelayPeer::waitClosed(std::chrono::milliseconds bound) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (readOnce(remainingMs(end))) {
    if (remainingMs(end) == 0) return false;
  }
  return true;
}

void RelayPeer::drainFor(std::chrono::milliseconds bound) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (remainingMs(end) > 0 && readOnce(remainingMs(end))) {
  }
}

std::vector<std::string> RelayPeer::frames() const {
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t start = received_.find(kStart, pos);
    if (start == std::string::npos) break;
    std::size_t end = received_.find(kEnd, start + kStart.size());
    if (end == std::string::npos) break;
    std::string whole = received_.substr(start, end + kEnd.size() - start);
    // Compares just past the start mark, so marker text further inside a frame does not hide it.
    if (whole.compare(kStart.size(), kMarkerPrefix.size(), kMarkerPrefix) != 0) out.push_back(whole);
    pos = end + kEnd.size();
  }
  return out;
}

}  // namespace testing_support
