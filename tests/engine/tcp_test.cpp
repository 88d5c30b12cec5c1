/*
 * Runs the POSIX socket against real loopback peers and the fake connector against scripted ones,
 * holding both to the same answers. A receiveLine call gives either a whole line without its line
 * break, or a partial with an error that tells why it ended: "timeout", "closed" or "more". Each
 * real peer runs in a Listener thread, so what its lambda captures must be declared before the
 * Listener and thus outlive the thread.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <thread>

#include "engine/net/fake_tcp.h"
#include "engine/net/tcp_socket.h"
#include "support/loopback.h"

namespace {

// A loopback listener that accepts one connection and runs `peer` on it in its own thread.
class Listener {
 public:
  // The port is filled in before the thread starts, so port() can be read from the test's thread
  // without a lock.
  explicit Listener(std::function<void(int fd)> peer) {
    fd_ = testing_support::bindLoopback(true, port_);
    thread_ = std::thread([this, peer = std::move(peer)] {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      peer(c);
      ::close(c);
    });
  }
  // Joins before closing, because the thread still uses fd_ in accept. The join returns only after
  // a connection has come and the peer has finished, so a test has to connect once.
  ~Listener() {
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Line reads in these tests may take whatever has come.
constexpr std::size_t kAnyLength = std::size_t{1} << 20;

// MSG_NOSIGNAL turns a send to a client that has gone into an error; without it SIGPIPE would end
// the whole test process.
void sendAll(int fd, const std::string& s) { ::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }

}  // namespace

TEST(PosixTcpSocket, BlockingLineReadJoinsALineSplitAcrossSendsAndReturnsThePartialAtClose) {
  std::string gotByServer;
  Listener server([&](int fd) {
    char buf[64];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0) gotByServer.assign(buf, static_cast<size_t>(n));
    sendAll(fd, "__JSON__ST");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // two separate arrivals
    sendAll(fd, "ART__\r\nsecond\ntail");
  });
  engine::PosixTcpConnector connector;
  auto sock = connector.create();
  ASSERT_EQ(sock->connect("127.0.0.1", server.port(), 2000), std::nullopt);
  EXPECT_TRUE(sock->isOpen());
  EXPECT_TRUE(sock->setNoDelay(true));
  ASSERT_TRUE(sock->waitWritable(2000));
  auto sent = sock->send("__SUBSCRIBE__x__ENDSUBSCRIBE__");
  // The message is 13 + 1 + 16 = 30 bytes long.
  EXPECT_TRUE(sent.complete(30));

  auto first = sock->receiveLine(kAnyLength);
  EXPECT_EQ(first.line, "__JSON__START__");
  EXPECT_EQ(sock->receiveLine(kAnyLength).line, "second");
  // No line break follows "tail", so the close ends the read and the text comes back as a partial,
  // not as a line.
  auto last = sock->receiveLine(kAnyLength);
  EXPECT_FALSE(last.line);
  EXPECT_EQ(last.partial, "tail");
  EXPECT_EQ(last.error, "closed");
  EXPECT_EQ(gotByServer, "__SUBSCRIBE__x__ENDSUBSCRIBE__");
}

TEST(PosixTcpSocket, NonBlockingReadHandsBackWhatArrivedWithTimeout) {
  std::promise<void> more;
  Listener server([&](int fd) {
    sendAll(fd, "par");
    // The wait has a limit because a failed ASSERT leaves the test before set_value, and the
    // Listener's join would then hang for good.
    more.get_future().wait_for(std::chrono::seconds(10));
    sendAll(fd, "t\n");
  });
  engine::PosixTcpConnector connector;
  auto sock = connector.create();
  ASSERT_EQ(sock->connect("localhost", server.port(), 2000), std::nullopt);
  ASSERT_TRUE(sock->setNonBlocking(true));
  ASSERT_TRUE(sock->waitReadable(5000));
  auto r = sock->receiveLine(kAnyLength);
  EXPECT_FALSE(r.line);
  EXPECT_EQ(r.partial, "par");
  EXPECT_EQ(r.error, "timeout");
  // "par" was taken by the read above, so nothing is left to wake for.
  EXPECT_FALSE(sock->waitReadable(0));
  more.set_value();
  ASSERT_TRUE(sock->waitReadable(5000));
  // The line is "t" and not "part": a partial once handed back is not kept by the socket, and the
  // caller has to join the pieces.
  EXPECT_EQ(sock->receiveLine(kAnyLength).line, "t");
  sock->close();
  EXPECT_FALSE(sock->isOpen());
  EXPECT_TRUE(sock->send("x").error.has_value());
}

TEST(PosixTcpSocket, ConnectToAClosedPortReportsTheFailure) {
  engine::PosixTcpConnector connector;
  auto sock = connector.create();
  auto error = sock->connect("127.0.0.1", testing_support::closedLoopbackPort(), 2000);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "connection refused");
  EXPECT_FALSE(sock->isOpen());
  EXPECT_FALSE(sock->waitWritable(0));
  EXPECT_FALSE(sock->receiveLine(kAnyLength).line);
}

TEST(FakeTcp, ScriptsConnectsSendsAndArrivals) {
  engine::FakeTcpConnector connector;
  // next() scripts the socket that the following create() returns, so it has to come before it;
  // last() then gives the peer's side of that socket.
  connector.next().connectError = "connection refused";
  auto refused = connector.create();
  EXPECT_EQ(refused->connect("relay", 1337, 100), "connection refused");

  // Four of the six bytes go out, and the short send reports "timeout" along with its count.
  connector.next().sendLimit = 4;
  auto sock = connector.create();
  auto peer = connector.last();
  ASSERT_EQ(sock->connect("relay", 1337, 100), std::nullopt);
  EXPECT_EQ(peer->host, "relay");
  EXPECT_EQ(peer->port, 1337);
  auto r = sock->send("abcdef");
  EXPECT_EQ(r.sent, 4u);
  EXPECT_EQ(r.error, "timeout");
  EXPECT_EQ(peer->sent, "abcd");

  EXPECT_FALSE(sock->waitReadable(0));
  // The chunks break in the middle of "two", so a line has to be joined across arrivals here as
  // well.
  peer->incoming = {"one\r\ntw", "o\nthr"};
  EXPECT_TRUE(sock->waitReadable(0));
  EXPECT_EQ(sock->receiveLine(kAnyLength).line, "one");
  EXPECT_EQ(sock->receiveLine(kAnyLength).line, "two");
  auto partial = sock->receiveLine(kAnyLength);
  EXPECT_EQ(partial.partial, "thr");
  EXPECT_EQ(partial.error, "timeout");
  // With the arrivals used up, this flag alone changes the answer from "timeout" to "closed".
  peer->closedByPeer = true;
  EXPECT_EQ(sock->receiveLine(kAnyLength).error, "closed");
  sock->close();
  EXPECT_TRUE(peer->closedByUs);
}

TEST(PosixTcpSocket, ALineReadStopsAtItsByteBound) {
  const std::string longLine(250000, 'x');
  Listener server([&](int fd) { sendAll(fd, longLine + "\nend\n"); });
  engine::PosixTcpConnector connector;
  auto sock = connector.create();
  ASSERT_EQ(sock->connect("127.0.0.1", server.port(), 2000), std::nullopt);
  // Blocking: without its bound a read would wait for the line break.
  std::string joined;
  // Two reads take 100000 bytes each of the 250000; the last 50000 then fit under the bound
  // together with their line break and come back as a line.
  for (int i = 0; i < 2; ++i) {
    auto r = sock->receiveLine(100000);
    EXPECT_FALSE(r.line);
    EXPECT_EQ(r.error, "more");
    EXPECT_EQ(r.partial.size(), 100000u);
    joined += r.partial;
  }
  auto rest = sock->receiveLine(100000);
  ASSERT_TRUE(rest.line);
  EXPECT_EQ(joined + *rest.line, longLine);
  EXPECT_EQ(sock->receiveLine(100000).line, "end");
}
