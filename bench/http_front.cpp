// Requests a second through the server's HTTP front: eight clients, each asking one after
// another on a kept-alive connection, as the game's HTTP client does. Beside it, the same
// route on a cpp-httplib server with its default of TCP no-delay off (each reply then waits
// for the client's delayed acknowledgement, some 40 ms) and with it on. Then the server, on a
// database in memory and on a file as scripts/run.sh runs it, in turns with its peer in the
// same loop: a one-thread epoll server in a process of its own that reads each request and
// sends one fixed reply, the least a kept-alive HTTP server can do (ofPeer is the server's rate
// over the peer's).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int kClients = 8;
const std::string kBody = "action=getRoom&room=none";

std::string request() {
  return "POST /brimvault/gateway.php HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: Ostrakel Network "
         "Agent/1.00\r\nContent-Type: application/x-www-form-urlencoded\r\nAccept-Language: "
         "en-US\r\nContent-Length: " +
         std::to_string(kBody.size()) + "\r\n\r\n" + kBody;
}

// One request and its whole reply (head and declared body) on a kept-alive connection.
bool roundTrip(int fd, const std::string& bytes) {
  if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
    return false;
  std::string got;
  char buffer[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return false;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    got.append(buffer, static_cast<std::size_t>(n));
    const auto headEnd = got.find("\r\n\r\n");
    if (headEnd == std::string::npos) continue;
    const auto at = got.find("Content-Length: ");
    const std::size_t length = at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
    if (got.size() >= headEnd + 4 + length) return true;
  }
}

std::vector<int> connectClients(int port) {
  std::vector<int> fds;
  for (int i = 0; i < kClients; ++i) fds.push_back(testing_support::connectLoopback(port));
  return fds;
}

// Every client asks perClient times at once; false when a request failed.
bool askAll(const std::vector<int>& fds, int perClient) {
  const std::string bytes = request();
  std::atomic<bool> ok = true;
  std::vector<std::thread> clients;
  for (int fd : fds)
    clients.emplace_back([&, fd] {
      for (int i = 0; i < perClient; ++i)
        if (!roundTrip(fd, bytes)) ok = false;
    });
  for (auto& c : clients) c.join();
  return ok;
}

// Each client asks perClient times; the figure is requests a second over all of them.
void run(benchmark::State& state, int port, int perClient) {
  std::vector<int> fds = connectClients(port);
  for (auto _ : state) {
    if (!askAll(fds, perClient)) {
      state.SkipWithError("a request failed");
      break;
    }
  }
  for (int fd : fds) close(fd);
  state.SetItemsProcessed(state.iterations() * kClients * perClient);
}

// The peer: one thread, one epoll set, one read and one send per request, no log, no database.
// It runs in a process of its own, as the server does.
class EpollPeer {
 public:
  EpollPeer() : listen_(testing_support::bindLoopback(true, port_)), epoll_(epoll_create1(0)),
                wake_(eventfd(0, 0)) {
    add(listen_);
    add(wake_);
    child_ = fork();
    if (child_ == 0) {
      run();
      _exit(0);
    }
  }
  ~EpollPeer() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t sent = write(wake_, &one, sizeof one);
    if (child_ > 0) waitpid(child_, nullptr, 0);
    close(listen_);
    close(epoll_);
    close(wake_);
  }
  EpollPeer(const EpollPeer&) = delete;
  EpollPeer& operator=(const EpollPeer&) = delete;
  int port() const { return port_; }

 private:
  void add(int fd) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev);
  }
  void run() {
    static const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4\r\n"
        "Connection: keep-alive\r\n\r\nnull";
    epoll_event events[64];
    char buffer[65536];
    for (;;) {
      const int count = epoll_wait(epoll_, events, 64, -1);
      for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == wake_) return;
        if (fd == listen_) {
          const int client = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK);
          int yes = 1;
          setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
          connections_[client];
          add(client);
          continue;
        }
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
          epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
          connections_.erase(fd);
          close(fd);
          continue;
        }
        std::string& pending = connections_[fd];
        pending.append(buffer, static_cast<std::size_t>(n));
        std::string out;
        for (;;) {  // every whole request gets the reply
          const auto headEnd = pending.find("\r\n\r\n");
          if (headEnd == std::string::npos) break;
          const auto at = pending.find("Content-Length: ");
          const std::size_t length = at < headEnd ? std::stoul(pending.substr(at + 16)) : 0;
          if (pending.size() < headEnd + 4 + length) break;
          pending.erase(0, headEnd + 4 + length);
          out += reply;
        }
        if (!out.empty()) send(fd, out.data(), out.size(), MSG_NOSIGNAL);
      }
    }
  }

  int port_ = 0;
  int listen_;
  int epoll_;
  int wake_;
  std::map<int, std::string> connections_;  // what each has sent that is not yet a request
  pid_t child_ = -1;
};

// The server and the peer in turns, each round 8 x 200 requests, so both see the same machine.
void serverBesidePeer(benchmark::State& state, std::vector<std::string> args) {
  constexpr int kPerClient = 200;
  testing_support::ServerProcess server(VANDREL_SERVER_EXE, std::move(args));
  if (!server.ready()) {
    state.SkipWithError("the server did not start");
    return;
  }
  EpollPeer peer;
  const std::vector<int> toServer = connectClients(server.httpPort());
  const std::vector<int> toPeer = connectClients(peer.port());
  using Clock = std::chrono::steady_clock;
  double serverSeconds = 0, peerSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool ok = askAll(toServer, kPerClient);
    const auto middle = Clock::now();
    if (!ok || !askAll(toPeer, kPerClient)) {
      state.SkipWithError("a request failed");
      break;
    }
    serverSeconds += std::chrono::duration<double>(middle - start).count();
    peerSeconds += std::chrono::duration<double>(Clock::now() - middle).count();
  }
  for (int fd : toServer) close(fd);
  for (int fd : toPeer) close(fd);
  const double requests = double(state.iterations()) * kClients * kPerClient;
  state.counters["serverPerSecond"] = requests / serverSeconds;
  state.counters["peerPerSecond"] = requests / peerSeconds;
  state.counters["ofPeer"] = peerSeconds / serverSeconds;
}

void BM_ServerBesideEpollPeer_MemoryDb(benchmark::State& state) {
  serverBesidePeer(state, {});
}
BENCHMARK(BM_ServerBesideEpollPeer_MemoryDb)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ServerBesideEpollPeer_FileDb(benchmark::State& state) {
  testing_support::TempDir dir;
  serverBesidePeer(state, {"--db", dir.file("server.db")});
}
BENCHMARK(BM_ServerBesideEpollPeer_FileDb)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ServerFront(benchmark::State& state) {
  testing_support::ServerProcess server(VANDREL_SERVER_EXE);
  if (!server.ready()) {
    state.SkipWithError("the server did not start");
    return;
  }
  run(state, server.httpPort(), 200);
}
BENCHMARK(BM_ServerFront)->UseRealTime()->Unit(benchmark::kMillisecond);

void httplibPeer(benchmark::State& state, bool noDelay, int perClient) {
  httplib::Server peer;
  peer.set_tcp_nodelay(noDelay);
  peer.set_keep_alive_max_count(1 << 30);  // kept alive as long as ours
  peer.Post("/brimvault/gateway.php", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("null", "application/json");
  });
  const int port = peer.bind_to_any_port("127.0.0.1");
  std::thread loop([&] { peer.listen_after_bind(); });
  while (!peer.is_running()) std::this_thread::yield();
  run(state, port, perClient);
  peer.stop();
  loop.join();
}

void BM_HttplibNoDelayOff(benchmark::State& state) {
  httplibPeer(state, false, 5);
}
BENCHMARK(BM_HttplibNoDelayOff)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HttplibNoDelayOn(benchmark::State& state) {
  httplibPeer(state, true, 200);
}
BENCHMARK(BM_HttplibNoDelayOn)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
