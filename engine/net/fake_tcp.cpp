/*
 * Provides a TcpSocket that works on a shared FakeTcpPeer instead of a network. The connector
 * gives each new socket the peer prepared in next_ and puts a blank one in its place. Sends are
 * recorded in the peer, while receiveLine moves chunks from it into the socket's own buffer and
 * cuts lines there. Timeouts are ignored, so a wait answers at once from the peer's state.
 */
#include "engine/net/fake_tcp.h"

namespace engine {

namespace {

class FakeTcpSocket final : public TcpSocket {
 public:
  explicit FakeTcpSocket(std::shared_ptr<FakeTcpPeer> peer) : peer_(std::move(peer)) {}

  std::optional<std::string> connect(const std::string& host, int port, int) override {
    peer_->host = host;
    peer_->port = port;
    // Host and port are stored before this, so a test sees them for a refused connect too.
    if (peer_->connectError) return peer_->connectError;
    peer_->connected = true;
    return std::nullopt;
  }
  // The comma expression stores the flag and yields true; without a connection the flag stays as
  // it was.
  bool setNoDelay(bool on) override { return peer_->connected && (peer_->noDelay = on, true); }
  bool setNonBlocking(bool on) override { return peer_->connected && (peer_->nonBlocking = on, true); }
  bool waitReadable(int) override {
    // A close by the peer counts as readable, so that the caller goes on to receiveLine and learns
    // of it.
    return open() && (!buffer_.empty() || !peer_->incoming.empty() || peer_->closedByPeer);
  }
  bool waitWritable(int) override { return open() && peer_->writable; }

  TcpSendResult send(std::string_view data) override {
    TcpSendResult r;
    // Recorded before the open check: an attempt on a closed socket shows in sends but not in
    // sent.
    peer_->sends.emplace_back(data);
    if (!open() || peer_->closedByPeer) {
      r.error = "closed";
      return r;
    }
    // The limit holds per call: with 3, "hello" sends "hel" and reports "timeout", and the next
    // call may take 3 more.
    r.sent = peer_->sendLimit ? std::min(*peer_->sendLimit, data.size()) : data.size();
    peer_->sent.append(data.substr(0, r.sent));
    if (r.sent < data.size()) r.error = "timeout";
    return r;
  }

  // One chunk of `incoming` is one network read; a call stops taking chunks once it has
  // taken maxBytes.
  TcpLineResult receiveLine(std::size_t maxBytes) override {
    TcpLineResult r;
    std::size_t taken = 0;
    for (;;) {
      if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
        r.line = buffer_.substr(0, nl);
        std::erase(*r.line, '\r');
        buffer_.erase(0, nl + 1);
        return r;
      }
      if (!open() || peer_->incoming.empty() || taken >= maxBytes) break;
      // A chunk is taken whole, so taken may pass maxBytes: a limit of 4 still takes a chunk of 6.
      taken += peer_->incoming.front().size();
      buffer_ += peer_->incoming.front();
      peer_->incoming.pop_front();
    }
    r.error = !open() || (peer_->closedByPeer && peer_->incoming.empty()) ? "closed"
              : taken >= maxBytes                                          ? "more"
                                                                           : "timeout";
    r.partial = buffer_;
    std::erase(r.partial, '\r');
    buffer_.clear();
    return r;
  }

  void close() override {
    if (peer_->connected) peer_->closedByUs = true;
    peer_->connected = false;
  }
  bool isOpen() const override { return open(); }

 private:
  bool open() const { return peer_->connected; }
  std::shared_ptr<FakeTcpPeer> peer_;
  std::string buffer_;
};

}  // namespace

std::unique_ptr<TcpSocket> FakeTcpConnector::create() {
  // A reference got from next() earlier stays valid, since peers_ now holds that peer.
  peers_.push_back(next_);
  next_ = std::make_shared<FakeTcpPeer>();
  return std::make_unique<FakeTcpSocket>(peers_.back());
}

}  // namespace engine
