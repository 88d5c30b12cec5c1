// Requests a second through the server's HTTP front: eight clients, each asking one after
// another on a kept-alive connection, as the game's HTTP client does. Beside it, the same
// route on a cpp-httplib server with its default of TCP no-delay off (each reply then waits
// for the client's delayed acknowledgement, some 40 ms) and with it on.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback.h"
#include "support/server_process.h"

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

// Each client asks perClient times; the figure is requests a second over all of them.
void run(benchmark::State& state, int port, int perClient) {
  std::vector<int> fds;
  for (int i = 0; i < kClients; ++i) fds.push_back(testing_support::connectLoopback(port));
  const std::string bytes = request();
  for (auto _ : state) {
    std::atomic<bool> ok = true;
    std::vector<std::thread> clients;
    for (int fd : fds)
      clients.emplace_back([&, fd] {
        for (int i = 0; i < perClient; ++i)
          if (!roundTrip(fd, bytes)) ok = false;
      });
    for (auto& c : clients) c.join();
    if (!ok) {
      state.SkipWithError("a request failed");
      break;
    }
  }
  for (int fd : fds) close(fd);
  state.SetItemsProcessed(state.iterations() * kClients * perClient);
}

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
