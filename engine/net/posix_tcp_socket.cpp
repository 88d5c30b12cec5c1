/*
 * Implements TcpSocket on POSIX sockets. connect() resolves the host and tries its addresses in
 * turn under one deadline, keeping the first that accepts. receiveLine() reads chunks into buffer_
 * and cuts lines from it; bytes after a line break stay there for the next call. Whatever shortens
 * or empties buffer_ must also reset scanned_, or the next search would skip bytes.
 */
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <algorithm>
#include <memory>

#include "engine/net/tcp_socket.h"
#include "engine/net/unique_fd.h"

namespace engine {

namespace {

std::string errorText(int err) {
  if (err == ECONNREFUSED) return "connection refused";
  if (err == ETIMEDOUT) return "timeout";
  return std::strerror(err);
}

// Reads the current flags and changes one bit, so that the descriptor's other flags survive.
bool setFlag(int fd, int flag, bool on) {
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  flags = on ? (flags | flag) : (flags & ~flag);
  return fcntl(fd, F_SETFL, flags) == 0;
}

bool waitFor(int fd, short events, int timeoutMs) {
  // poll skips a negative descriptor and would just sleep out the timeout.
  if (fd < 0) return false;
  pollfd p{fd, events, 0};
  int r;
  do {
    r = ::poll(&p, 1, timeoutMs);
  } while (r < 0 && errno == EINTR);
  // A hang-up or error also counts as ready, because the socket call that follows is what reports
  // it.
  return r > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

struct AddressListDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

class PosixTcpSocket final : public TcpSocket {
 public:
  std::optional<std::string> connect(const std::string& host, int port, int timeoutMs) override {
    // A failed reconnect therefore leaves the socket closed, with no bytes of the old connection.
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) return gai_strerror(rc);
    AddressList list(found);
    std::string lastError = "host not found";
    // Counted from after the name lookup and shared by all addresses: of 8000 ms, a first address
    // that uses 3000 leaves 5000 for the next.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (addrinfo* a = list.get(); a; a = a->ai_next) {
      UniqueFd candidate(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
      int fd = candidate.get();
      if (!candidate) {
        lastError = errorText(errno);
        continue;
      }
      // Connect without blocking so that the wait has a bound, then go back to blocking.
      setFlag(fd, O_NONBLOCK, true);
      int err = 0;
      if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
        err = errno;
        // EINPROGRESS is the normal answer of a non-blocking connect; any other error ends the try
        // at this address.
        if (err == EINPROGRESS) {
          auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
          // Held at 0 because poll takes a negative timeout as a wait without end.
          if (waitFor(fd, POLLOUT, static_cast<int>(std::max<long long>(0, left.count())))) {
            socklen_t len = sizeof err;
            // Becoming writable only says that the attempt has ended. SO_ERROR replaces the
            // EINPROGRESS in err with the outcome, 0 for success.
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
          } else {
            err = ETIMEDOUT;
          }
        }
      }
      if (err == 0) {
        setFlag(fd, O_NONBLOCK, false);
        fd_ = std::move(candidate);
        buffer_.clear();
        scanned_ = 0;
        return std::nullopt;
      }
      lastError = errorText(err);
    }
    // The error of the last address tried; earlier ones are overwritten.
    return lastError;
  }

  bool setNoDelay(bool on) override {
    int v = on ? 1 : 0;
    return fd_ && setsockopt(fd_.get(), IPPROTO_TCP, TCP_NODELAY, &v, sizeof v) == 0;
  }

  bool setNonBlocking(bool on) override { return fd_ && setFlag(fd_.get(), O_NONBLOCK, on); }

  bool waitReadable(int timeoutMs) override {
    // Bytes already moved into buffer_ are invisible to poll, so a line waiting there would
    // otherwise seem not to have arrived.
    return !buffer_.empty() || waitFor(fd_.get(), POLLIN, timeoutMs);
  }
  bool waitWritable(int timeoutMs) override { return waitFor(fd_.get(), POLLOUT, timeoutMs); }

  TcpSendResult send(std::string_view data) override {
    TcpSendResult r;
    if (!fd_) {
      r.error = "closed";
      return r;
    }
    while (r.sent < data.size()) {
      // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
      // which ends the process by default; this way it is the EPIPE handled below.
      ssize_t n = ::send(fd_.get(), data.data() + r.sent, data.size() - r.sent, MSG_NOSIGNAL);
      if (n > 0) {
        r.sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The send buffer is full. r.sent tells how many bytes were taken, so the caller can go on
        // from there.
        r.error = "timeout";
      } else {
        r.error = (n < 0 && errno != EPIPE && errno != ECONNRESET) ? errorText(errno) : "closed";
      }
      break;
    }
    return r;
  }

  TcpLineResult receiveLine(std::size_t maxBytes) override {
    TcpLineResult r;
    std::size_t fresh = 0;  // read from the network by this call
    for (;;) {
      // Only bytes not searched before can hold the line break.
      if (auto nl = buffer_.find('\n', scanned_); nl != std::string::npos) {
        r.line = stripCr(buffer_.substr(0, nl));
        buffer_.erase(0, nl + 1);
        scanned_ = 0;
        return r;
      }
      // With "abc" searched, scanned_ is 3; when "d" and a line break arrive, the next search
      // starts at 3 and finds the break at 4.
      scanned_ = buffer_.size();
      if (!fd_) {
        r.error = "closed";
        break;
      }
      // Bounds what this call reads, not the line's length, as buffer_ may hold bytes from before.
      // With 5000, the reads are capped at 4096 and then 904 if the first comes back full.
      if (fresh >= maxBytes) {
        r.error = "more";
        break;
      }
      char chunk[4096];
      ssize_t n = ::recv(fd_.get(), chunk, std::min(sizeof chunk, maxBytes - fresh), 0);
      if (n > 0) {
        buffer_.append(chunk, static_cast<size_t>(n));
        fresh += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // A recv of 0 is the peer's orderly close and gives "closed", as do errors other than a lack
      // of data.
      r.error = (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ? "timeout" : "closed";
      break;
    }
    // The unfinished line leaves the buffer here, so the caller must keep it and put the next
    // call's text after it.
    r.partial = stripCr(std::move(buffer_));
    buffer_.clear();
    scanned_ = 0;
    return r;
  }

  void close() override {
    fd_.reset();
    buffer_.clear();
    scanned_ = 0;
  }

  bool isOpen() const override { return bool(fd_); }

 private:
  static std::string stripCr(std::string s) {
    // Removes each carriage return, also one in the middle of the text.
    std::erase(s, '\r');
    return s;
  }

  UniqueFd fd_;
  std::string buffer_;  // read from the socket, not yet handed out
  std::size_t scanned_ = 0;  // the front of buffer_ known to hold no line break
};

}  // namespace

std::unique_ptr<TcpSocket> PosixTcpConnector::create() { return std::make_unique<PosixTcpSocket>(); }

}  // namespace engine
