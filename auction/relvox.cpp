/*
 * Exchanges JSON messages with a relay over one TCP socket, each wrapped in text markers.
 * Subscribing opens a fresh connection and names the channel, publishing writes to that same
 * socket, and a frame listener polls it and hands each decoded object to the callback. `session_`
 * changes whenever a connection is opened or closed, which lets the read loop notice that a
 * callback has replaced the connection it was reading.
 */
#include "auction/relvox.h"

#include <string_view>

#include "engine/engine.h"
#include "engine/json/json.h"

namespace vandrel {

namespace {

constexpr std::string_view kSubscribeStart = "__SUBSCRIBE__";
constexpr std::string_view kSubscribeEnd = "__ENDSUBSCRIBE__";

// The JSON text of a message, written so that it can never hold a frame marker: an underscore
// is only ever inside a string there, where "\u005f" means the same.
std::string frameText(const nlohmann::json& message) {
  std::string json = engine::dumpJson(message);
  if (json.find("__JSON__") != std::string::npos) {
    std::string escaped;
    escaped.reserve(json.size() + 32);
    for (char c : json) {
      if (c == '_') {
        // The escape is longer than the character it replaces, but a JSON parser gives back the
        // same string.
        escaped += "\\u005f";
      } else {
        escaped += c;
      }
    }
    json = std::move(escaped);
  }
  std::string frame;
  frame.reserve(kRelvoxFrameStart.size() + json.size() + kRelvoxFrameEnd.size());
  frame.append(kRelvoxFrameStart).append(json).append(kRelvoxFrameEnd);
  return frame;
}

}  // namespace

// Returns null for an empty server or a port of 0 or less, so callers have to test the result.
std::unique_ptr<Relvox> Relvox::create(engine::Engine& engine, engine::TcpConnector& tcp,
                                       std::string server, int port, engine::Owner owner) {
  if (server.empty() || port <= 0) {
    engine.console().line("Relvox requires server and port to be specified");
    return nullptr;
  }
  std::unique_ptr<Relvox> client(new Relvox(engine, tcp, std::move(server), port));
  Relvox* self = client.get();
  engine::Owner mine = self->life_.owner();
  // The listener holds a bare pointer to the client, so it must stop with the client as well as
  // with the caller's owner; the combined owner is alive only while both are.
  engine.addFrameListener(
      engine::Owner([mine, owner = std::move(owner)] { return mine.alive() && owner.alive(); }),
      [self](const engine::FrameEvent&) { self->enterFrame(); });
  return client;
}

Relvox::Relvox(engine::Engine& engine, engine::TcpConnector& tcp, std::string server, int port)
    : engine_(engine),
      tcp_(tcp),
      server_(std::move(server)),
      port_(port),
      callback_(std::make_shared<const RelvoxCallback>([](const nlohmann::json&) {})) {}

Relvox::~Relvox() = default;

void Relvox::print(const std::string& line) {
  engine_.console().line(line);
}

// The old connection is closed before anything is checked, so a refused or failed subscription
// leaves the client unsubscribed.
bool Relvox::subscribe(RelvoxSubscription subscription) {
  unsubscribe();
  std::string channel = subscription.channel.value_or(kDefaultChannel);
  // An absent callback becomes an empty function, which lets the read loop call it without a test.
  if (subscription.callback) {
    callback_ = std::make_shared<const RelvoxCallback>(std::move(subscription.callback));
  } else {
    callback_ = std::make_shared<const RelvoxCallback>([](const nlohmann::json&) {});
  }
  errorback_ =
      subscription.errorback ? std::move(subscription.errorback) : [](const std::string&) {};
  // A server or port given here replaces the stored one and so holds for later subscriptions too.
  if (subscription.server) server_ = std::move(*subscription.server);
  if (subscription.port) port_ = *subscription.port;

  // The channel arrives from other players (a room key); one holding the closing marker would
  // make the subscribe frame say something else.
  if (channel.find(kSubscribeEnd) != std::string::npos) {
    print("Relvox: refused a channel name that holds " + std::string(kSubscribeEnd));
    return false;
  }
  auto sock = tcp_.create();
  if (auto error = sock->connect(server_, port_, kConnectTimeoutMs)) {
    print("Relvox connection error: " + *error);
    print("Problems with server..?");
    return false;
  }
  sock->setNoDelay(true);
  // Switched after connecting, so that sending and polling inside a frame do not stall the game.
  sock->setNonBlocking(true);
  if (sock->waitWritable(kWritableTimeoutMs)) {
    std::string frame;
    frame.append(kSubscribeStart).append(channel).append(kSubscribeEnd);
    sock->send(frame);
  }
  // Stored only once connected; until then `publish` finds no socket and reports failure.
  sock_ = std::move(sock);
  ++session_;
  return true;
}

void Relvox::unsubscribe() {
  if (!sock_) return;
  sock_->close();
  sock_.reset();
  // Half a frame from the old connection would otherwise be joined to the first bytes of the next
  // one.
  buffer_.clear();
  ++session_;
}

// A frame sent only in part counts as a failure, and the rest of it is not sent later.
bool Relvox::publish(const nlohmann::json& message) {
  if (!sock_) {
    print("RelVox: Attempt to publish without valid subscription (bad socket)");
    return false;
  }
  std::string frame = frameText(message);
  engine::TcpSendResult result = sock_->send(frame);
  if (!result.complete(frame.size())) {
    print("Relvox publish error: " + result.error.value_or("timeout") + "  sent " +
          std::to_string(result.sent) + " bytes");
    return false;
  }
  return true;
}

void Relvox::enterFrame() {
  // A timeout of 0 only asks whether data has arrived and does not wait for it.
  if (!sock_ || !sock_->waitReadable(0)) return;
  std::size_t read = 0;
  // Limits the reading done in one frame; what remains in the socket is read in the next.
  while (read < kMaxReadPerPoll) {
    engine::TcpLineResult got = sock_->receiveLine(kMaxReadPerPoll - read);
    if (!got.line) {
      // Text without its line end yet is kept, so a message can arrive over several polls.
      buffer_.append(got.partial);
      break;
    }
    buffer_.append(*got.line);
    // The added 1 stands for the line end, so even empty lines use up the limit and the loop ends.
    read += got.line->size() + 1;
  }

  // This reference keeps the running function alive when it subscribes anew and thereby replaces
  // `callback_`.
  std::shared_ptr<const RelvoxCallback> callback = callback_;
  // Checked before `session_` after each call, because that member is gone if the callback
  // destroyed the client.
  engine::Owner alive = life_.owner();
  std::uint64_t session = session_;
  while (auto cut = buffer_.next()) {
    if (cut->dropped) {
      print("Relvox: dropped a frame longer than " + std::to_string(kRelvoxMaxFrameBytes) +
            " bytes");
      continue;
    }
    std::optional<engine::Json> message = engine::parseJson(cut->json);
    if (!message || !message->is_object()) {
      // A bad frame costs only itself; the frames behind it are still delivered.
      print("Relvox: skipped a frame that does not decode");
      continue;
    }
    (*callback)(*message);
    // The callback may have unsubscribed, subscribed anew or dropped the client.
    if (!alive.alive() || session != session_) return;
  }
  // Reached only when no callback ended the session, so the buffer still belongs to this
  // connection.
  buffer_.compact();
}

}  // namespace vandrel
