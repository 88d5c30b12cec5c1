// The relay under clients that take what the machine has: memory, connections, descriptors.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "server/log.h"
#include "server/relay.h"
#include "support/relay_peer.h"
#include "support/server_process.h"

using testing_support::RelayPeer;
using testing_support::ServerProcess;
using vandrel::server::Log;
using vandrel::server::Relay;
using vandrel::server::RelayConfig;

namespace {

// Resident memory of this process, in bytes.
std::size_t residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return 0;
}

// User and system time a process has taken, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field && i <= 15; ++i)
    if (i >= 14) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Enough descriptors for both ends of n connections in this one process.
bool allowDescriptors(rlim_t n) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur >= n) return true;
  if (limit.rlim_max < n) return false;
  limit.rlim_cur = n;
  return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// A new connection that subscribes, tried again until the relay has room (bounded in time).
bool subscribesWithin(int port, const std::string& channel) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    RelayPeer again(port);
    if (again.subscribe(channel)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

struct RelayWithLog {
  explicit RelayWithLog(RelayConfig config) : log(file) {
    config.port = 0;
    std::string error;
    relay = Relay::start(config, log, error);
    EXPECT_TRUE(relay) << error;
  }
  ~RelayWithLog() {
    relay.reset();
    std::fclose(file);
  }
  std::string logged() {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char line[512];
    while (std::fgets(line, sizeof line, file)) text += line;
    return text;
  }
  std::FILE* file = std::tmpfile();
  Log log;
  std::unique_ptr<Relay> relay;
};

}  // namespace

// A thousand subscribers that publish and never read would each be held up to the backlog
// bound, gigabytes in all; the overall bound cuts those that hold the most (the rest stay,
// within it), and a pair that keeps up goes on untouched.
TEST(RelayLimits, AThousandStalledSubscribersStayUnderTheOverallBound) {
  if (!allowDescriptors(2 * 1000 + 100)) GTEST_SKIP() << "too few descriptors allowed";
  RelayConfig config;
  config.maxBufferedBytes = std::size_t{32} << 20;
  RelayWithLog r(config);
  ASSERT_TRUE(r.relay);
  const int port = r.relay->port();

  RelayPeer publisher(port), reader(port);
  ASSERT_TRUE(publisher.subscribe("healthy"));
  ASSERT_TRUE(reader.subscribe("healthy"));
  std::vector<std::unique_ptr<RelayPeer>> stalled;
  for (int i = 0; i < 1000; ++i) {
    stalled.push_back(std::make_unique<RelayPeer>(port));
    int small = 4096;
    setsockopt(stalled.back()->fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    ASSERT_TRUE(stalled.back()->subscribe("own-" + std::to_string(i))) << i;
  }
  const std::size_t readerBase = reader.received().size();
  const std::size_t publisherBase = publisher.received().size();
  const std::size_t baseline = residentBytes();

  const std::string frame = RelayPeer::frame("{\"pad\":\"" + std::string(64 * 1024, 'p') + "\"}");
  const int rounds = 16;  // 1,000 x 16 x 64 KiB: a gigabyte asked of the relay
  std::size_t peak = baseline;
  for (int round = 0; round < rounds; ++round) {
    for (auto& peer : stalled) peer->send(frame);  // a cut one refuses; that is the point
    ASSERT_TRUE(publisher.send(frame));
    ASSERT_TRUE(reader.waitBytes(readerBase + (round + 1) * frame.size())) << round;
    // The publisher reads its own frames back too: it keeps up as well.
    ASSERT_TRUE(publisher.waitBytes(publisherBase + (round + 1) * frame.size())) << round;
    peak = std::max(peak, residentBytes());
  }
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer keeps freed memory in quarantine, so the resident size says nothing here.
  (void)peak;
#else
  // The bound, and room for the rest of this process (the peers' own buffers, the allocator).
  EXPECT_LT(peak - baseline, config.maxBufferedBytes + (std::size_t{32} << 20))
      << "peak " << peak << ", baseline " << baseline;
#endif
  RecordProperty("peak_growth_bytes", std::to_string(peak - baseline));
  EXPECT_EQ(reader.received().size(), readerBase + rounds * frame.size());
  reader.drainFor(std::chrono::milliseconds(50));
  EXPECT_EQ(reader.received().size(), readerBase + rounds * frame.size());
  EXPECT_NE(r.logged().find("over its bound of 33554432: cut the "), std::string::npos);
}

TEST(RelayLimits, PastItsConnectionLimitANewConnectionIsClosedAtOnce) {
  RelayConfig config;
  config.maxConnections = 4;
  RelayWithLog r(config);
  ASSERT_TRUE(r.relay);
  std::vector<std::unique_ptr<RelayPeer>> kept;
  for (int i = 0; i < 4; ++i) {
    kept.push_back(std::make_unique<RelayPeer>(r.relay->port()));
    ASSERT_TRUE(kept.back()->subscribe("c")) << i;
  }
  RelayPeer fifth(r.relay->port()), sixth(r.relay->port());
  EXPECT_TRUE(fifth.waitClosed());
  EXPECT_TRUE(sixth.waitClosed());
  kept.pop_back();
  // Room again once one has gone; the relay notices the close at its next wake-up.
  EXPECT_TRUE(subscribesWithin(r.relay->port(), "c"));
  const std::string logged = r.logged();
  const std::string line = "relay: at its connection limit; refusing new connections";
  EXPECT_NE(logged.find(line), std::string::npos) << logged;
}

// Out of descriptors the relay neither spins nor floods its log, and takes connections again
// once descriptors are free.
TEST(RelayLimits, OutOfDescriptorsItWaitsQuietlyAndRecovers) {
  ServerProcess server(VANDREL_SERVER_EXE, {}, {"/usr/bin/prlimit", "--nofile=48"});
  ASSERT_TRUE(server.ready()) << server.process().err();
  std::vector<std::unique_ptr<RelayPeer>> peers;
  for (int i = 0; i < 60; ++i) peers.push_back(std::make_unique<RelayPeer>(server.relayPort()));
  ASSERT_TRUE(server.process().waitForOutput("relay: out of descriptors"));

  const std::size_t logBefore = server.process().out().size();
  const double cpuBefore = cpuSeconds(server.process().pid());
  const auto window = std::chrono::milliseconds(600);
  std::this_thread::sleep_for(window);  // the server on its own, in real time
  const double cpu = cpuSeconds(server.process().pid()) - cpuBefore;
  EXPECT_LT(cpu, 0.15) << "seconds of CPU in " << window.count() << " ms";
  EXPECT_LT(server.process().out().size() - logBefore, 200u) << server.process().out();

  peers.clear();
  EXPECT_TRUE(subscribesWithin(server.relayPort(), "back"));
  EXPECT_EQ(server.process().finish(SIGTERM), 0);
  const std::string out = server.process().out();
  EXPECT_NE(out.find("relay: accepting connections again"), std::string::npos) << out;
  std::size_t lines = 0;
  for (std::size_t at = out.find("out of descriptors"); at != std::string::npos;
       at = out.find("out of descriptors", at + 1))
    ++lines;
  EXPECT_LE(lines, 2u) << out;
}
