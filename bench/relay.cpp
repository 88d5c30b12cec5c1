// Relay fan-out and round trip on loopback, with Redis publish/subscribe beside it as the
// reference when redis-server is installed. Every client runs on one thread with poll, so both
// servers see the same traffic: one publisher sending 200-byte frames in batches.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "server/log.h"
#include "server/relay.h"
#include "support/loopback.h"

// Starts a relay inside this process and, if it can, a redis-server child, then runs the same two
// benchmarks against each through the Wire interface, which hides how a side subscribes, publishes
// and frames its messages. Clients opens the subscribers and then the publisher, reading off
// whatever each subscription sends, so the sockets are empty when timing starts. From then on
// everything is counted in bytes: a benchmark sends prepared bytes and reads the exact number that
// side owes, without parsing any of it. A wrong byte count in a Wire therefore shows up as a
// timeout or as bytes left over for the next iteration.
extern char** environ;

namespace {

constexpr std::size_t kFrameBytes = 200;
constexpr int kBatch = 256;  // frames per publish burst
const std::string kChannel = "container_lobby_5silver2";

// A 200-byte relay frame; the same text is Redis's message, so both carry the same bytes.
std::string frameText(char fill) {
  // The markers and JSON take 21 + 15 = 36 bytes, so 164 fill characters bring the frame to 200.
  // The fill must not need escaping in JSON.
  const std::string start = "__JSON__START__{\"p\":\"", end = "\"}__JSON__END__";
  return start + std::string(kFrameBytes - start.size() - end.size(), fill) + end;
}

// A Redis bulk string: the length, then the bytes, each closed by CRLF. "PING" becomes
// $4\r\nPING\r\n, 10 bytes.
std::string bulk(const std::string& s) { return "$" + std::to_string(s.size()) + "\r\n" + s + "\r\n"; }
std::string command(const std::vector<std::string>& parts) {
  std::string out = "*" + std::to_string(parts.size()) + "\r\n";
  for (const auto& p : parts) out += bulk(p);
  return out;
}

bool sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // A send may take only part of the bytes, so the loop goes on from where the last one stopped.
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads exactly count bytes (or fails after 10 s of silence).
bool readBytes(int fd, std::size_t count) {
  char buffer[65536];
  while (count > 0) {
    pollfd p{fd, POLLIN, 0};
    // The 10 s apply to each wait, so a slow but steady stream can take longer in total.
    if (poll(&p, 1, 10000) <= 0) return false;
    // Capped at what is still owed, so the start of a following message stays in the socket for
    // the next call.
    ssize_t n = recv(fd, buffer, std::min(sizeof buffer, count), 0);
    if (n <= 0) return false;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// One side of the comparison: how to subscribe and publish, and what each costs in bytes.
struct Wire {
  virtual ~Wire() = default;
  virtual int port() const = 0;
  // Subscribes fd; all earlier subscribers are passed so that any bytes the subscription
  // sends them can be read off.
  virtual bool subscribe(int fd, const std::vector<int>& earlier) = 0;
  virtual bool preparePublisher(int fd, const std::vector<int>& subscribers) = 0;
  virtual std::string publish(const std::string& frame) const = 0;
  virtual std::size_t deliveredBytes() const = 0;  // what a subscriber reads per message
  virtual std::size_t publisherBytes(int subscribers) const = 0;  // what the publisher reads back
};

struct RelayWire : Wire {
  int relayPort;
  explicit RelayWire(int p) : relayPort(p) {}
  int port() const override { return relayPort; }
  // The subscriber's own marker frame comes back to it and to everyone before it.
  bool subscribe(int fd, const std::vector<int>& earlier) override {
    // Subscription and marker frame go out together; the marker's return shows that the
    // subscription is in force.
    if (!sendAll(fd, "__SUBSCRIBE__" + kChannel + "__ENDSUBSCRIBE__" + frameText('m'))) return false;
    for (int e : earlier)
      if (!readBytes(e, kFrameBytes)) return false;
    // Earlier subscribers get the marker too, which is why their 200 bytes are drained above; left
    // unread, they would be counted as part of the first burst.
    return readBytes(fd, kFrameBytes);
  }
  bool preparePublisher(int fd, const std::vector<int>& subscribers) override {
    return subscribe(fd, subscribers);  // the relay publishes only for subscribers
  }
  std::string publish(const std::string& frame) const override { return frame; }
  std::size_t deliveredBytes() const override { return kFrameBytes; }
  std::size_t publisherBytes(int) const override { return kFrameBytes; }  // its own echo
};

struct RedisWire : Wire {
  int redisPort;
  explicit RedisWire(int p) : redisPort(p) {}
  int port() const override { return redisPort; }
  bool subscribe(int fd, const std::vector<int>&) override {
    if (!sendAll(fd, command({"SUBSCRIBE", kChannel}))) return false;
    // The confirmation has a fixed size for this channel: 4 + 15 + 31 + 4 = 54 bytes. The :1 is
    // the number of channels this connection is subscribed to.
    return readBytes(fd, (std::string("*3\r\n") + bulk("subscribe") + bulk(kChannel) + ":1\r\n").size());
  }
  // A Redis connection can publish without subscribing, so the publisher gets no copy of its
  // messages, only the reply to each PUBLISH.
  bool preparePublisher(int, const std::vector<int>&) override { return true; }
  std::string publish(const std::string& frame) const override {
    return command({"PUBLISH", kChannel, frame});
  }
  std::size_t deliveredBytes() const override {
    // For the 24-character channel and a 200-byte frame this is 4 + 13 + 31 + 208 = 256 bytes. The
    // fill letter does not matter, only the length.
    return (std::string("*3\r\n") + bulk("message") + bulk(kChannel) + bulk(frameText('x'))).size();
  }
  std::size_t publisherBytes(int subscribers) const override {
    // PUBLISH answers with the number of receivers, so the size depends on its digits: :8\r\n is 4
    // bytes, :16\r\n would be 5.
    return (":" + std::to_string(subscribers) + "\r\n").size();
  }
};

struct Clients {
  int publisher = -1;
  std::vector<int> subscribers;
  ~Clients() {
    if (publisher >= 0) close(publisher);
    for (int fd : subscribers) close(fd);
  }
  bool open(Wire& wire, int count) {
    for (int i = 0; i < count; ++i) {
      int fd = testing_support::connectLoopback(wire.port());
      // The new socket joins the list only after subscribing, so the list passed to subscribe
      // holds just the earlier ones.
      if (fd < 0 || !wire.subscribe(fd, subscribers)) return false;
      subscribers.push_back(fd);
    }
    publisher = testing_support::connectLoopback(wire.port());
    return publisher >= 0 && wire.preparePublisher(publisher, subscribers);
  }
};

// Sends the burst and reads until every subscriber and the publisher have all they are owed.
bool runBurst(const Clients& clients, const std::string& burst, std::size_t perSubscriber,
              std::size_t forPublisher) {
  std::vector<pollfd> fds;
  std::vector<std::size_t> owed;
  // Sending and reading share one poll loop. If the whole burst were sent before anything was
  // read, full socket buffers could stall the server and the publisher against each other.
  fds.push_back({clients.publisher, POLLIN | POLLOUT, 0});
  owed.push_back(forPublisher);
  for (int fd : clients.subscribers) {
    fds.push_back({fd, POLLIN, 0});
    owed.push_back(perSubscriber);
  }
  // Total bytes still to be read over all sockets. For the relay with 8 subscribers it starts at 9
  // × 51200 = 460800.
  std::size_t sent = 0, left = forPublisher + perSubscriber * clients.subscribers.size();
  char buffer[1 << 16];
  while (left > 0 || sent < burst.size()) {
    if (poll(fds.data(), fds.size(), 10000) <= 0) return false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if ((fds[i].revents & POLLOUT) && sent < burst.size()) {
        ssize_t n = send(fds[i].fd, burst.data() + sent, burst.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) sent += static_cast<std::size_t>(n);
        // An idle socket is nearly always writable, so keeping POLLOUT would make every later poll
        // return at once and spin.
        if (sent == burst.size()) fds[i].events = POLLIN;
      }
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t n = recv(fds[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
        // Zero means the server closed the connection, so the rest can never arrive. A negative
        // result is passed over and the socket is polled again.
        if (n == 0) return false;
        if (n > 0) {
          std::size_t got = std::min(static_cast<std::size_t>(n), owed[i]);
          owed[i] -= got;
          left -= got;
        }
      }
    }
  }
  return true;
}

void fanOut(benchmark::State& state, Wire* wire) {
  const int subscribers = static_cast<int>(state.range(0));
  Clients clients;
  if (!clients.open(*wire, subscribers)) {
    state.SkipWithError("could not subscribe");
    return;
  }
  std::string burst;
  // Built once, outside the timed loop, so that formatting the 256 messages is not measured.
  for (int i = 0; i < kBatch; ++i) burst += wire->publish(frameText(static_cast<char>('a' + i % 26)));
  const std::size_t perSubscriber = kBatch * wire->deliveredBytes();
  const std::size_t forPublisher = kBatch * wire->publisherBytes(subscribers);
  for (auto _ : state) {
    if (!runBurst(clients, burst, perSubscriber, forPublisher)) {
      state.SkipWithError("the burst did not arrive");
      return;
    }
  }
  // Messages delivered to subscribers (the publisher's own copy not counted).
  state.SetItemsProcessed(state.iterations() * kBatch * subscribers);
  // Counts the 200 frame bytes and not Redis's framing around them, so both sides' byte rates
  // compare the same payload.
  state.SetBytesProcessed(state.iterations() * kBatch * subscribers * kFrameBytes);
}

void roundTrip(benchmark::State& state, Wire* wire) {
  Clients clients;
  if (!clients.open(*wire, 1)) {
    state.SkipWithError("could not subscribe");
    return;
  }
  const std::string message = wire->publish(frameText('r'));
  for (auto _ : state) {
    // One message is in flight at a time. The publisher's echo or reply is read as well, otherwise
    // it would pile up in its socket from one iteration to the next.
    if (!sendAll(clients.publisher, message) ||
        !readBytes(clients.subscribers[0], wire->deliveredBytes()) ||
        !readBytes(clients.publisher, wire->publisherBytes(1))) {
      state.SkipWithError("the frame did not come back");
      return;
    }
  }
}

int freeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still zero here, so the kernel picks a free port, which getsockname then reads
  // back.
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// redis-server on a free loopback port, without persistence; stopped when this goes.
class RedisServer {
 public:
  RedisServer() {
    port_ = freeLoopbackPort();
    std::string portText = std::to_string(port_);
    std::vector<std::string> args = {"redis-server", "--port", portText, "--bind", "127.0.0.1",
                                     "--save", "", "--appendonly", "no", "--protected-mode", "no"};
    std::vector<char*> argv;
    // argv only points into args, so args must stay alive and unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // On failure pid_ goes back to -1, which skips the wait below and the kill in the destructor.
    if (posix_spawnp(&pid_, "redis-server", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Bounded wait for it to accept connections.
    for (int attempt = 0; pid_ > 0 && attempt < 200 && !ready_; ++attempt) {
      int fd = testing_support::connectLoopback(port_);
      if (fd >= 0) {
        // An accepted connection alone is not enough: the server must also answer PING with
        // +PONG\r\n, 7 bytes.
        ready_ = sendAll(fd, command({"PING"})) && readBytes(fd, 7);
        close(fd);
      } else {
        pollfd none{-1, 0, 0};
        // With no descriptors to watch, this is just a 25 ms sleep; 200 refused attempts take
        // about 5 s.
        poll(&none, 0, 25);
      }
    }
  }
  ~RedisServer() {
    // The check matters: kill with -1 would signal every process this user may signal. waitpid
    // then reaps the child.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool ready_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  std::FILE* devnull = std::fopen("/dev/null", "w");
  vandrel::server::Log log(devnull);
  vandrel::server::RelayConfig config;
  // Port 0 leaves the choice to the system; the real port is asked from the relay once it has
  // started.
  config.port = 0;
  std::string error;
  auto relay = vandrel::server::Relay::start(config, log, error);
  if (!relay) {
    std::fprintf(stderr, "relay: %s\n", error.c_str());
    return 1;
  }
  RelayWire relayWire(relay->port());
  RedisServer redis;
  RedisWire redisWire(redis.port());

  // The wires are registered by pointer, so they must live until the benchmarks have run. Real
  // time is used because this thread mostly sleeps in poll while a server works, and its own CPU
  // time would miss that.
  benchmark::RegisterBenchmark("relay_fanout", fanOut, &relayWire)->Arg(2)->Arg(8)->UseRealTime();
  if (redis.ready())
    benchmark::RegisterBenchmark("redis_fanout", fanOut, &redisWire)->Arg(2)->Arg(8)->UseRealTime();
  else
    std::fprintf(stderr, "redis-server is not installed or did not start: no reference figures\n");
  benchmark::RegisterBenchmark("relay_round_trip", roundTrip, &relayWire)->UseRealTime();
  if (redis.ready())
    benchmark::RegisterBenchmark("redis_round_trip", roundTrip, &redisWire)->UseRealTime();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The relay was given the log that writes to devnull, so it is destroyed before the file is
  // closed.
  relay.reset();
  std::fclose(devnull);
  return 0;
}
