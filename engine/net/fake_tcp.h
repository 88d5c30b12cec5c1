#pragma once
// Sockets for tests that never touch the network. Each socket the connector makes is joined
// to a FakeTcpPeer the test holds: it sees what was sent and feeds what arrives.
#include <deque>
#include <memory>
#include <vector>

#include "engine/net/tcp_socket.h"

namespace engine {

struct FakeTcpPeer {
  // Set by the test before the connect.
  std::optional<std::string> connectError;  // e.g. "connection refused"
  bool writable = true;
  std::optional<size_t> sendLimit;  // a send takes at most this many bytes, then "timeout"
  // What arrives, one chunk per network read; closedByPeer once the rest is read.
  std::deque<std::string> incoming;
  bool closedByPeer = false;

  // Seen by the test.
  std::string host;
  int port = 0;
  bool connected = false;
  bool noDelay = false;
  bool nonBlocking = false;
  bool closedByUs = false;
  std::string sent;
  std::vector<std::string> sends;  // one entry per send call, as offered
};

class FakeTcpConnector final : public TcpConnector {
 public:
  std::unique_ptr<TcpSocket> create() override;
  // The peer of every socket made so far, oldest first. Fill in `next()` before the socket
  // is created to script the next connect.
  const std::vector<std::shared_ptr<FakeTcpPeer>>& peers() const { return peers_; }
  std::shared_ptr<FakeTcpPeer> last() const { return peers_.empty() ? nullptr : peers_.back(); }
  FakeTcpPeer& next() { return *next_; }

 private:
  std::vector<std::shared_ptr<FakeTcpPeer>> peers_;
  std::shared_ptr<FakeTcpPeer> next_ = std::make_shared<FakeTcpPeer>();
};

}  // namespace engine
