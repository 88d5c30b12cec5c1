/*
 * Talks to a real server process over loopback and checks what the subscribers of a channel
 * receive: the frames published on it, the sender's own included, unchanged and in order. The
 * fixture starts the server, and peer() hands out connections that have already subscribed, so a
 * frame sent afterwards reaches them. Tests wait for a number of frames before they compare, and
 * keep reading a little longer where a surplus frame would be the error.
 */
#include <gtest/gtest.h>

#include <memory>

#include "server_fixture.h"
#include "engine/net/tcp_socket.h"
#include "support/relay_peer.h"

using testing_support::RelayPeer;
using testing_support::ServerProcess;

namespace {

constexpr std::size_t kAnyLength = std::size_t{1} << 20;  // line reads take whatever has come

// The value is itself JSON held in a string, so its quotes are escaped inside the message:
// msg("a1", 3) gives {"action":"sendBid","owner":"a1","value":"{\"value\":3}"}.
std::string msg(const std::string& from, int n) {
  return "{\"action\":\"sendBid\",\"owner\":\"" + from + "\",\"value\":\"{\\\"value\\\":" +
         std::to_string(n) + "}\"}";
}

// The test framework builds a new fixture for each test, so each has its own server and no channel
// carries over. Peers local to a test are closed before the server member is destroyed.
class RelayTest : public ::testing::Test {
 protected:
  ServerProcess server{VANDREL_SERVER_EXE};
  // Check server.ready() before calling this, as it needs the relay port. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value; a failed subscription is
  // reported and the peer still comes back.
  std::unique_ptr<RelayPeer> peer(const std::string& channel) {
    auto p = std::make_unique<RelayPeer>(server.relayPort());
    EXPECT_TRUE(p->connected());
    EXPECT_TRUE(p->subscribe(channel)) << channel;
    return p;
  }
};

}  // namespace

TEST_F(RelayTest, EachSubscriberGetsExactlyItsChannelInPublishOrder) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  auto a1 = peer("container_lobby_5silver2");
  auto a2 = peer("container_lobby_5silver2");
  auto b = peer("3f2a9c");

  // Interleaved publishers on both channels; each side sends in one order it controls.
  std::vector<std::string> onA, onB;
  // Each round adds two frames to channel A and one to B, ending at 10 and 5. Both senders on A
  // wait for their own echo before the other speaks, which fixes the order in onA.
  for (int i = 0; i < 5; ++i) {
    onA.push_back(RelayPeer::frame(msg("a1", i)));
    ASSERT_TRUE(a1->send(onA.back()));
    onB.push_back(RelayPeer::frame(msg("b", i)));
    ASSERT_TRUE(b->send(onB.back()));
    // Wait for the echo before a2 speaks, so the channel's order is known.
    ASSERT_TRUE(a1->waitFrames(onA.size()));
    onA.push_back(RelayPeer::frame(msg("a2", i)));
    ASSERT_TRUE(a2->send(onA.back()));
    ASSERT_TRUE(a2->waitFrames(onA.size()));
  }
  ASSERT_TRUE(a1->waitFrames(onA.size()));
  ASSERT_TRUE(b->waitFrames(onB.size()));
  // Waiting for a count would miss a frame too many, such as one from the other channel; the extra
  // read gives it time to arrive.
  a1->drainFor(std::chrono::milliseconds(50));
  b->drainFor(std::chrono::milliseconds(50));
  EXPECT_EQ(a1->frames(), onA);  // the sender's own frames included, unchanged
  EXPECT_EQ(a2->frames(), onA);
  EXPECT_EQ(b->frames(), onB);
}

TEST_F(RelayTest, FramesSplitAtEveryByteBoundaryArriveWhole) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  auto listener = peer("room");
  auto sender = peer("room");
  // The second frame has characters of more than one byte in UTF-8, so some cuts fall inside a
  // character.
  const std::string stream = RelayPeer::frame(msg("s", 1)) + RelayPeer::frame("{\"ü\":\"Склад\"}");
  std::vector<std::string> expected;
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    ASSERT_TRUE(sender->send(stream.substr(0, cut)));
    // Let the first piece arrive on its own before the rest follows.
    listener->drainFor(std::chrono::milliseconds(1));
    ASSERT_TRUE(sender->send(stream.substr(cut)));
    expected.push_back(RelayPeer::frame(msg("s", 1)));
    expected.push_back(RelayPeer::frame("{\"ü\":\"Склад\"}"));
  }
  ASSERT_TRUE(listener->waitFrames(expected.size()));
  EXPECT_EQ(listener->frames(), expected);
}

TEST_F(RelayTest, SubscribeFrameSplitAtEveryByteBoundary) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  auto sender = peer("split");
  const size_t length = std::string("__SUBSCRIBE__split__ENDSUBSCRIBE__").size();
  for (size_t cut = 0; cut <= length; ++cut) {
    RelayPeer listener(server.relayPort());
    ASSERT_TRUE(listener.subscribe("split", cut)) << "cut at " << cut;
    const std::string f = RelayPeer::frame(msg("cut", static_cast<int>(cut)));
    // Only this one frame is expected, although the sender has published on the channel in earlier
    // rounds: a new subscriber gets no old frames.
    ASSERT_TRUE(sender->send(f));
    ASSERT_TRUE(listener.waitFrames(1));
    EXPECT_EQ(listener.frames(), std::vector<std::string>{f});
  }
}

TEST_F(RelayTest, GarbageBeforeAndBetweenFramesIsDropped) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  auto listener = peer("g");
  RelayPeer noisy(server.relayPort());
  // A frame sent before subscribing belongs to no channel and is lost; the listener's list below
  // must not contain it.
  ASSERT_TRUE(noisy.send("GET / HTTP/1.1\r\n\r\n" + RelayPeer::frame(msg("early", 0))));
  ASSERT_TRUE(noisy.subscribe("g"));
  const std::string f1 = RelayPeer::frame(msg("n", 1));
  const std::string f2 = RelayPeer::frame("not json at all, passed on as it is");
  const std::string f3 = RelayPeer::frame(msg("n", 3));
  using namespace std::string_literals;
  // The s suffix matters: the text begins with a zero byte, at which a plain C string would end.
  // The broken start marker right before f3 must not swallow the real one.
  ASSERT_TRUE(noisy.send("\x00\xff junk __JSON__END__ \n\r"s + f1 + "zz\n" + f2 + "__JSON__ST" + f3 + "tail"));
  ASSERT_TRUE(listener->waitFrames(3));
  listener->drainFor(std::chrono::milliseconds(50));
  EXPECT_EQ(listener->frames(), (std::vector<std::string>{f1, f2, f3}));
  // The noisy peer is still served.
  ASSERT_TRUE(listener->send(f1));
  // Four frames: its own three, echoed, and the listener's f1.
  EXPECT_TRUE(noisy.waitFrames(4));
}

TEST_F(RelayTest, OversizeFrameClosesOnlyItsOwnConnection) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  auto listener = peer("big");
  auto talker = peer("big");
  auto offender = peer("big");
  // The letters alone fill the bound of 1048576 bytes, so the markers and the rest take the frame
  // over it.
  std::string huge = "__JSON__START__{\"x\":\"" + std::string(1 << 20, 'a') + "\"}__JSON__END__";
  offender->send(huge);  // the relay may close before all of it is sent
  EXPECT_TRUE(offender->waitClosed());

  const std::string after = RelayPeer::frame(msg("t", 1));
  ASSERT_TRUE(talker->send(after));
  ASSERT_TRUE(listener->waitFrames(1));
  // The later frame is the only one received, so no part of the huge one was passed on.
  EXPECT_EQ(listener->frames(), (std::vector<std::string>{after}));
  EXPECT_TRUE(talker->waitFrames(1));
  EXPECT_TRUE(server.process().waitForOutput("sent a frame over 1048576 bytes"));

  // A subscribe frame past the bound is cut off the same way.
  RelayPeer longName(server.relayPort());
  longName.send("__SUBSCRIBE__" + std::string((1 << 20) + 1, 'n'));
  EXPECT_TRUE(longName.waitClosed());
}

// The game's own socket layer, used the way its relay client uses it: one send per frame on a
// non-blocking socket, line reads that hand back what has arrived so far.
TEST_F(RelayTest, TheGamesSocketLayerSubscribesAndGetsItsEcho) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  engine::PosixTcpConnector connector;
  auto socket = connector.create();
  // A false result means the connection was made; the value stands for an error.
  ASSERT_FALSE(socket->connect("127.0.0.1", server.relayPort(), 3000));
  socket->setNoDelay(true);
  socket->setNonBlocking(true);
  ASSERT_TRUE(socket->waitWritable(3000));
  socket->send("__SUBSCRIBE__container_lobby_5silver2__ENDSUBSCRIBE__");
  auto other = peer("container_lobby_5silver2");  // its marker reaches the game's socket first

  const std::string hello = RelayPeer::frame(R"({"action":"i_want_to_play","owner":"abc","timestamp":12.5})");
  // The subscribe frame went out earlier on this same connection, so the relay reads it before
  // this frame.
  ASSERT_TRUE(socket->send(hello).complete(hello.size()));
  ASSERT_TRUE(other->waitFrames(1));
  EXPECT_EQ(other->frames(), std::vector<std::string>{hello});

  std::string buffer;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (buffer.find(hello) == std::string::npos && std::chrono::steady_clock::now() < end) {
    // Waiting in steps of 100 ms lets the loop look at its deadline when nothing comes.
    if (!socket->waitReadable(100)) continue;
    auto read = socket->receiveLine(kAnyLength);
    // Frames have no line breaks, so a read may give only a partial line. The pieces are joined,
    // and the frame is searched for because markers can stand before it.
    buffer += read.line ? *read.line : read.partial;
  }
  EXPECT_NE(buffer.find(hello), std::string::npos) << buffer;
}
