#pragma once
// The client of the game server's publish/subscribe relay: it subscribes to one channel,
// publishes messages on it and hands every message that arrives there (its own echoed ones
// included) to the subscriber's callback. Once connected it never waits: a poll once a frame
// reads what has come, cuts it into frames and decodes them.
//
//   auto hub = Relvox::create(engine, tcp, "127.0.0.1", 1337, scene->owner());
//   hub->subscribe({.channel = "container_lobby_5silver2", .callback = onMessage});
//   hub->publish({{"action", "i_want_to_play"}, {"owner", ownerId}, {"timestamp", now}});
//   hub->unsubscribe();
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "auction/relvox_frames.h"
#include "engine/core/owner.h"
#include "engine/net/tcp_socket.h"

namespace engine {
class Engine;
}

namespace vandrel {

using RelvoxCallback = std::function<void(const nlohmann::json& message)>;
using RelvoxErrorback = std::function<void(const std::string& error)>;

// What subscribe takes; every field may be left out.
struct RelvoxSubscription {
  std::optional<std::string> channel;  // "test-channel" when not given
  RelvoxCallback callback;             // gets each decoded message; nothing when not given
  RelvoxErrorback errorback;           // kept beside the callback, never called
  std::optional<std::string> server;   // replace the client's when given
  std::optional<int> port;
};

class Relvox {
 public:
  static constexpr const char* kDefaultChannel = "test-channel";
  // A relay host that does not answer holds the window no longer than this.
  static constexpr int kConnectTimeoutMs = 3000;
  static constexpr int kWritableTimeoutMs = 3000;
  // One poll reads at most about this much, line breaks or not; the rest waits in the socket
  // for the next frame.
  static constexpr std::size_t kMaxReadPerPoll = kRelvoxMaxFrameBytes;

  // `new`: a client registered at once for the engine's per-frame event, bound to owner and to
  // the client's own life. With no server (empty) or no port (0 or below) it prints "Relvox
  // requires server and port to be specified" and returns no client.
  static std::unique_ptr<Relvox> create(engine::Engine& engine, engine::TcpConnector& tcp,
                                        std::string server, int port, engine::Owner owner);
  ~Relvox();
  Relvox(const Relvox&) = delete;
  Relvox& operator=(const Relvox&) = delete;

  // Connects (bounded by kConnectTimeoutMs) and sends the subscribe frame; false, with two
  // console lines, when the connection fails. A client that already has a socket lets it go
  // first.
  bool subscribe(RelvoxSubscription subscription = {});
  // Closes and forgets the socket and empties the buffer; nothing without a socket.
  void unsubscribe();
  // Sends the message as one relay frame in one send; false, with a console line, without a
  // socket or when the send fails or goes out only in part (the rest is never sent).
  bool publish(const nlohmann::json& message);
  // The per-frame poll: never waits. The engine calls it once a frame.
  void enterFrame();

  bool subscribed() const { return sock_ != nullptr; }
  const std::string& server() const { return server_; }
  int port() const { return port_; }
  // Bytes received and not yet cut into frames.
  std::size_t buffered() const { return buffer_.held(); }

 private:
  Relvox(engine::Engine& engine, engine::TcpConnector& tcp, std::string server, int port);
  void print(const std::string& line);

  engine::Engine& engine_;
  engine::TcpConnector& tcp_;
  std::string server_;
  int port_;
  RelvoxFrames buffer_;
  std::unique_ptr<engine::TcpSocket> sock_;
  // Held by a poll while it runs, so a callback may replace it or drop the client.
  std::shared_ptr<const RelvoxCallback> callback_;
  RelvoxErrorback errorback_;
  // Changes whenever the socket does, so a poll notices a callback that unsubscribed.
  std::uint64_t session_ = 0;
  engine::Lifetime life_;
};

}  // namespace vandrel
