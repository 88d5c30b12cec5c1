#pragma once
// The publish/subscribe relay: after its subscribe frame a connection receives every relay frame
// published on its channel (its own included), unchanged and in publish order, and every frame
// it sends is published there. One thread, one epoll set; fan-out is batched per wake-up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/unique_fd.h"
#include "server/relay_framer.h"

namespace vandrel::server {

class ListenLoop;
class Log;

struct RelayConfig {
  std::string host = "127.0.0.1";
  int port = 1337;
  std::size_t maxFrameBytes = kDefaultMaxFrameBytes;
  // Unsent bytes a subscriber may fall behind by before it is cut off.
  std::size_t maxBacklogBytes = std::size_t{8} << 20;
  // Bytes held for all connections together, unsent frames and unfinished ones: past it the
  // connections furthest behind are cut first (then those holding the largest unfinished
  // frames), until a quarter of it is free again.
  std::size_t maxBufferedBytes = std::size_t{256} << 20;
  std::size_t maxConnections = 4096;
};

class Relay {
 public:
  // Binds and starts the relay thread; nothing (and the reason in error) when it cannot.
  static std::unique_ptr<Relay> start(const RelayConfig& config, Log& log, std::string& error);
  ~Relay();  // stops and joins
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  int port() const;
  void stop();

 private:
  struct Connection {
    std::uint64_t id;
    engine::UniqueFd fd;
    RelayFramer framer;
    std::string channel;
    bool subscribed = false;
    std::string out;         // frames not yet sent
    std::size_t outPos = 0;  // how much of out is sent
    bool watchingWrites = false;
    bool queuedFlush = false;
    bool closing = false;
    bool abort = false;  // cut off: drop what the kernel still holds for it
    std::size_t held = 0;  // its part of heldBytes_: unsent frames and its framer's buffer
  };

  Relay(const RelayConfig& config, Log& log, std::unique_ptr<ListenLoop> loop);
  void run();
  void readFrom(Connection& connection);
  void publish(const std::string& channel, std::string_view frame);
  void flush(Connection& connection);
  void watchWrites(Connection& connection, bool on);
  void markClosing(Connection& connection, std::string_view why);
  // Brings the connection's part of heldBytes_ up to date.
  void account(Connection& connection);
  // Cuts the connections that hold the most while the relay holds more than its bound.
  void holdWithinBound();
  void closeMarked();
  Connection* find(std::uint64_t id);

  RelayConfig config_;
  Log& log_;
  std::unique_ptr<ListenLoop> loop_;
  std::size_t heldBytes_ = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
  std::unordered_map<std::string, std::vector<Connection*>> channels_;
  std::vector<std::uint64_t> toFlush_;
  std::vector<std::uint64_t> toClose_;
  std::string readBuffer_;
  std::thread thread_;
};

}  // namespace vandrel::server
