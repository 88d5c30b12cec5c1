#include "server/relay.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "server/listen_loop.h"
#include "server/log.h"

namespace vandrel::server {

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;
// Reads per wake-up per connection, so one busy sender cannot starve the rest.
constexpr int kReadsPerWake = 4;
// Past this much waiting for one subscriber its frames go out at once rather than at the end
// of the wake-up, so a reader that keeps up holds little even while large frames fan out.
constexpr std::size_t kSendAtOnceBytes = 64 * 1024;
// What the kernel may hold unsent for one connection (it doubles the figure for its own
// bookkeeping). Left to itself it grows a stalled reader's buffer to megabytes, out of reach
// of the relay's own bounds; past this the frames wait in the relay, where they are counted.
constexpr int kKernelSendBuffer = 64 * 1024;
// An emptied buffer larger than this gives its room back; below it the room is kept, since a
// busy connection would only grow it again at the next burst.
constexpr std::size_t kKeepCapacity = 64 * 1024;
}  // namespace

std::unique_ptr<Relay> Relay::start(const RelayConfig& config, Log& log, std::string& error) {
  std::unique_ptr<ListenLoop> loop =
      ListenLoop::open(config.host, config.port, log, "relay", "the relay's event loop", error);
  if (!loop) return nullptr;
  std::unique_ptr<Relay> relay(new Relay(config, log, std::move(loop)));
  relay->thread_ = std::thread([r = relay.get()] { r->run(); });
  return relay;
}

Relay::Relay(const RelayConfig& config, Log& log, std::unique_ptr<ListenLoop> loop)
    : config_(config), log_(log), loop_(std::move(loop)) {
  readBuffer_.resize(kReadChunk);
}

Relay::~Relay() {
  stop();
  if (thread_.joinable()) thread_.join();
}

int Relay::port() const {
  return loop_->port();
}

void Relay::stop() {
  loop_->wake();
}

void Relay::run() {
  epoll_event events[256];
  for (;;) {
    const int count = loop_->wait(events, 256, loop_->acceptor().pauseLeftMs());
    if (count < 0) return;
    for (int i = 0; i < count; ++i) {
      std::uint64_t tag = events[i].data.u64;
      if (tag == ListenLoop::kWakeTag) return;
      if (tag == ListenLoop::kListenTag) {
        loop_->acceptor().acceptAll([this] { return connections_.size() >= config_.maxConnections; },
                                    [this](int fd) {
                                      setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kKernelSendBuffer,
                                                 sizeof kKernelSendBuffer);
                                      auto connection = std::make_unique<Connection>(
                                          Connection{loop_->newTag(), engine::UniqueFd(fd),
                                                     RelayFramer(config_.maxFrameBytes), {}});
                                      // On failure the connection and its descriptor go at once.
                                      if (!loop_->watchNew(fd, connection->id)) return;
                                      connections_.emplace(connection->id, std::move(connection));
                                    });
        continue;
      }
      Connection* connection = find(tag);
      if (!connection || connection->closing) continue;
      if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) readFrom(*connection);
      if ((events[i].events & EPOLLOUT) && !connection->closing) flush(*connection);
    }
    // One write per subscriber for everything published during this wake-up.
    for (std::uint64_t id : toFlush_) {
      if (Connection* connection = find(id)) {
        connection->queuedFlush = false;
        if (!connection->closing) flush(*connection);
      }
    }
    toFlush_.clear();
    closeMarked();
    loop_->acceptor().resumeIfDue();
  }
}

void Relay::readFrom(Connection& connection) {
  for (int round = 0; round < kReadsPerWake && !connection.closing; ++round) {
    ssize_t n = recv(connection.fd.get(), readBuffer_.data(), readBuffer_.size(), 0);
    if (n == 0) {
      markClosing(connection, {});
      return;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) markClosing(connection, {});
      return;
    }
    connection.framer.feed(std::string_view(readBuffer_.data(), static_cast<std::size_t>(n)));
    account(connection);
    holdWithinBound();
    while (!connection.closing) {
      auto event = connection.framer.next();
      if (!event) break;
      switch (event->kind) {
        case RelayFramer::Kind::Subscribe:
          connection.channel.assign(event->text);
          connection.subscribed = true;
          channels_[connection.channel].push_back(&connection);
          break;
        case RelayFramer::Kind::Frame:
          // The frame is a view into this connection's framer: a cut made on its account only
          // drops the framer when the wake-up ends.
          publish(connection.channel, event->text);
          break;
        case RelayFramer::Kind::Oversize:
          markClosing(connection, "sent a frame over " + std::to_string(config_.maxFrameBytes) +
                                      " bytes");
          return;
      }
    }
    if (connection.closing) return;
    // The room a large frame took is given back once it is passed on.
    connection.framer.trim();
    account(connection);
    if (static_cast<std::size_t>(n) < readBuffer_.size()) return;  // drained for now
  }
}

void Relay::publish(const std::string& channel, std::string_view frame) {
  auto found = channels_.find(channel);
  if (found == channels_.end()) return;
  for (Connection* subscriber : found->second) {
    if (subscriber->closing) continue;
    if (subscriber->out.size() - subscriber->outPos + frame.size() > config_.maxBacklogBytes) {
      markClosing(*subscriber, "fell behind by more than " +
                                   std::to_string(config_.maxBacklogBytes) + " bytes");
      continue;
    }
    subscriber->out.append(frame);
    if (!subscriber->watchingWrites && subscriber->out.size() - subscriber->outPos > kSendAtOnceBytes) {
      flush(*subscriber);
    } else if (!subscriber->queuedFlush && !subscriber->watchingWrites) {
      subscriber->queuedFlush = true;
      toFlush_.push_back(subscriber->id);
    }
    account(*subscriber);
  }
  holdWithinBound();
}

void Relay::flush(Connection& connection) {
  while (connection.outPos < connection.out.size()) {
    ssize_t n = send(connection.fd.get(), connection.out.data() + connection.outPos,
                     connection.out.size() - connection.outPos, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      markClosing(connection, {});
      return;
    }
    connection.outPos += static_cast<std::size_t>(n);
  }
  if (connection.outPos == connection.out.size()) {
    connection.out.clear();
    if (connection.out.capacity() > kKeepCapacity) connection.out.shrink_to_fit();
    connection.outPos = 0;
    watchWrites(connection, false);
    account(connection);
    return;
  }
  if (connection.outPos > (std::size_t{1} << 16) && connection.outPos * 2 > connection.out.size()) {
    connection.out.erase(0, connection.outPos);
    connection.outPos = 0;
  }
  watchWrites(connection, true);
  account(connection);
}

void Relay::watchWrites(Connection& connection, bool on) {
  if (connection.watchingWrites == on) return;
  epoll_event ev{};
  ev.events = EPOLLIN | (on ? EPOLLOUT : 0u);
  ev.data.u64 = connection.id;
  epoll_ctl(loop_->epollFd(), EPOLL_CTL_MOD, connection.fd.get(), &ev);
  connection.watchingWrites = on;
}

void Relay::markClosing(Connection& connection, std::string_view why) {
  if (connection.closing) return;
  connection.closing = true;
  connection.abort = !why.empty();
  toClose_.push_back(connection.id);
  // Nothing more goes to it: its frames are dropped now, its framer when the wake-up ends.
  connection.out.clear();
  connection.out.shrink_to_fit();
  connection.outPos = 0;
  heldBytes_ -= connection.held;
  connection.held = 0;
  if (!why.empty())
    log_.line("relay: closed connection " + std::to_string(connection.id) + ": it " +
              std::string(why));
}

void Relay::account(Connection& connection) {
  if (connection.closing) return;
  const std::size_t now = connection.out.capacity() + connection.framer.held();
  heldBytes_ = heldBytes_ - connection.held + now;
  connection.held = now;
}

void Relay::holdWithinBound() {
  if (heldBytes_ <= config_.maxBufferedBytes) return;
  std::vector<Connection*> holders;
  for (auto& [id, connection] : connections_)
    if (!connection->closing && connection->held > 0) holders.push_back(connection.get());
  // Those that do not take what they are sent go first, the most behind first; then those
  // holding the largest unfinished frames. A sender in the middle of a frame that reads what
  // comes back is cut last.
  auto unsent = [](const Connection* c) { return c->out.size() - c->outPos; };
  std::sort(holders.begin(), holders.end(), [&](const Connection* a, const Connection* b) {
    if (unsent(a) != unsent(b)) return unsent(a) > unsent(b);
    return a->held > b->held;
  });
  const std::size_t before = heldBytes_;
  const std::size_t target = config_.maxBufferedBytes - config_.maxBufferedBytes / 4;
  std::size_t cut = 0;
  for (Connection* connection : holders) {
    if (heldBytes_ <= target) break;
    markClosing(*connection, {});
    connection->abort = true;
    ++cut;
  }
  log_.line("relay: held " + std::to_string(before) + " bytes, over its bound of " +
            std::to_string(config_.maxBufferedBytes) + ": cut the " + std::to_string(cut) +
            " connections that held the most");
}

void Relay::closeMarked() {
  for (std::uint64_t id : toClose_) {
    auto found = connections_.find(id);
    if (found == connections_.end()) continue;
    Connection& connection = *found->second;
    if (connection.subscribed) {
      auto channel = channels_.find(connection.channel);
      if (channel != channels_.end()) {
        auto& members = channel->second;
        members.erase(std::remove(members.begin(), members.end(), &connection), members.end());
        if (members.empty()) channels_.erase(channel);
      }
    }
    epoll_ctl(loop_->epollFd(), EPOLL_CTL_DEL, connection.fd.get(), nullptr);
    if (connection.abort) {
      // A reset rather than a slow goodbye: a stalled reader would otherwise keep megabytes
      // queued in the kernel for as long as it dawdles.
      linger reset{1, 0};
      setsockopt(connection.fd.get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    connections_.erase(found);  // closes the socket
  }
  toClose_.clear();
}

Relay::Connection* Relay::find(std::uint64_t id) {
  auto found = connections_.find(id);
  return found == connections_.end() ? nullptr : found->second.get();
}

}  // namespace vandrel::server
