#include "auction/relvox.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/json/json.h"
#include "engine/net/fake_tcp.h"
#include "support/loopback.h"
#include "support/net_wait.h"
#include "support/peak_memory.h"
#include "support/relay_peer.h"
#include "support/server_process.h"
#include "tests/auction/flood_relay.h"

using vandrel::Relvox;

namespace {

// The start marker takes 15 bytes and the end marker 13, which is the 28 that the size
// calculations below subtract.
std::string frame(const std::string& json) {
  return "__JSON__START__" + json + "__JSON__END__";
}

// A frame of exactly `bytes` bytes, markers included, whose JSON decodes.
std::string frameOfSize(std::size_t bytes) {
  // Besides the 28 bytes of markers, open takes 6 and close 2, so a frame of 100 bytes holds 64
  // x's. A size below 36 would wrap the unsigned subtraction.
  const std::string open = "{\"p\":\"", close = "\"}";
  return frame(open + std::string(bytes - 28 - open.size() - close.size(), 'x') + close);
}

class RelvoxTest : public ::testing::Test {
 protected:
  // The member initializers have already made the client when this body runs, so console records
  // only what is printed after its creation.
  RelvoxTest() {
    eng.console().setSink([this](const std::string& s) { console.push_back(s); });
  }

  // Subscribes the client with a callback that records each message as compact JSON.
  std::shared_ptr<engine::FakeTcpPeer> subscribe(vandrel::RelvoxSubscription s = {}) {
    // A callback given by the test is kept, and such a test fills got itself if it wants poll to
    // return anything.
    if (!s.callback)
      s.callback = [this](const nlohmann::json& m) { got.push_back(engine::dumpJson(m)); };
    EXPECT_TRUE(client->subscribe(std::move(s)));
    return tcp.last();
  }

  // One display frame in which the reads arrive; what reached the callback during it.
  std::vector<std::string> poll(const std::vector<std::string>& reads = {}) {
    // The reads go to the connection made last, behind any that an earlier poll left unread.
    // Clearing got just before the frame keeps earlier messages out of the result.
    auto peer = tcp.last();
    if (peer) peer->incoming.insert(peer->incoming.end(), reads.begin(), reads.end());
    got.clear();
    eng.frame();
    return got;
  }

  size_t linesContaining(const std::string& text) const {
    size_t n = 0;
    // A line counts once, however often it holds the text.
    for (const auto& line : console) n += line.find(text) != std::string::npos;
    return n;
  }

  // The order of these members matters: the client is built from the engine, the connector and the
  // owner, so it must come after them, and being last it is destroyed first, while they still
  // exist.
  engine::Engine eng;
  engine::FakeTcpConnector tcp;
  engine::Lifetime owner;
  std::vector<std::string> console;
  std::vector<std::string> got;
  std::unique_ptr<Relvox> client = Relvox::create(eng, tcp, "relay.test", 1337, owner.owner());
};

}  // namespace

TEST(RelvoxNew, NeedsBothServerAndPort) {
  struct Case {
    std::string server;
    int port;
    bool made;
  };
  // Each case has its own engine and console, so a line printed for one refused pair cannot be
  // counted for the next. A missing server or a port of 0 or less gives a null client and exactly
  // one line.
  for (const Case& c : {Case{"", 1337, false}, Case{"relay.test", 0, false},
                        Case{"relay.test", -1, false}, Case{"relay.test", 1337, true}}) {
    engine::Engine eng;
    std::vector<std::string> console;
    eng.console().setSink([&](const std::string& s) { console.push_back(s); });
    engine::FakeTcpConnector tcp;
    engine::Lifetime owner;
    auto client = Relvox::create(eng, tcp, c.server, c.port, owner.owner());
    EXPECT_EQ(client != nullptr, c.made) << c.server << ":" << c.port;
    EXPECT_EQ(console,
              c.made ? std::vector<std::string>{}
                     : std::vector<std::string>{"Relvox requires server and port to be specified"});
  }
}

TEST_F(RelvoxTest, SubscribeConnectsAndSendsTheSubscribeFrameInOneSend) {
  auto peer = subscribe();
  // The subscription names no server or port, so the ones given to create are used; the second
  // subscription below names both and overrides them.
  EXPECT_EQ(peer->host, "relay.test");
  EXPECT_EQ(peer->port, 1337);
  EXPECT_TRUE(peer->noDelay);
  EXPECT_TRUE(peer->nonBlocking);
  // The whole frame must go out as one send, so sends holds a single entry and not one for each
  // marker.
  EXPECT_EQ(peer->sends, std::vector<std::string>{"__SUBSCRIBE__test-channel__ENDSUBSCRIBE__"});
  EXPECT_TRUE(client->subscribed());

  // After unsubscribe the client may subscribe again, elsewhere.
  client->unsubscribe();
  EXPECT_TRUE(peer->closedByUs);
  auto other =
      subscribe({.channel = "container_lobby_5silver2", .server = "10.0.0.2", .port = 4242});
  EXPECT_EQ(other->host, "10.0.0.2");
  EXPECT_EQ(other->port, 4242);
  EXPECT_EQ(other->sends,
            std::vector<std::string>{"__SUBSCRIBE__container_lobby_5silver2__ENDSUBSCRIBE__"});
  EXPECT_EQ(client->server(), "10.0.0.2");
  EXPECT_TRUE(console.empty());
}

TEST_F(RelvoxTest, ASocketThatIsNotWritableInTimeSendsNothingYetSubscribes) {
  // Settings on next() apply to the connection that the following subscribe opens, so they must be
  // made before it.
  tcp.next().writable = false;
  auto peer = subscribe();
  EXPECT_TRUE(peer->sends.empty());
  // The subscription counts as made although the relay was never told of it: subscribed() speaks
  // of the socket, not of the relay's answer.
  EXPECT_TRUE(client->subscribed());
}

TEST_F(RelvoxTest, AFailedConnectionPrintsTwoLinesAndLeavesNoSocket) {
  tcp.next().connectError = "connection refused";
  EXPECT_FALSE(client->subscribe({.channel = "c"}));
  EXPECT_EQ(console, (std::vector<std::string>{"Relvox connection error: connection refused",
                                               "Problems with server..?"}));
  // After the failure a frame must run without trying to read from the connection that was never
  // made.
  EXPECT_FALSE(client->subscribed());
  EXPECT_TRUE(poll().empty());
}

TEST_F(RelvoxTest, AChannelHoldingTheSubscribeEndMarkerIsRefused) {
  // Such a name would end the subscribe frame early and publish the rest as a frame.
  EXPECT_FALSE(client->subscribe(
      {.channel = "x__ENDSUBSCRIBE____JSON__START__{\"action\":\"go_to_room\"}__JSON__END__"}));
  // The name is checked before anything is opened, so the connector has made no peer at all.
  EXPECT_TRUE(tcp.peers().empty());
  EXPECT_FALSE(client->subscribed());
  EXPECT_EQ(linesContaining("refused a channel"), 1u);
}

// The relay client must not hold the window for long when the relay host does not answer:
// a listener whose queue is full drops the connection attempts, as a dead host would.
TEST(RelvoxConnect, AHostThatDoesNotAnswerFailsWithinTheBound) {
  int port = 0;
  int listener = testing_support::bindLoopback(false, port);
  // With a backlog of 0 the filler's one connection takes the place in the queue, and nobody
  // accepts it. The filler must stay alive until the client has tried, or that place could become
  // free.
  ASSERT_EQ(::listen(listener, 0), 0);
  engine::PosixTcpConnector tcp;
  auto filler = tcp.create();
  ASSERT_EQ(filler->connect("127.0.0.1", port, 2000), std::nullopt);

  engine::Engine eng;
  std::vector<std::string> console;
  eng.console().setSink([&](const std::string& s) { console.push_back(s); });
  engine::Lifetime owner;
  auto client = Relvox::create(eng, tcp, "127.0.0.1", port, owner.owner());
  EXPECT_FALSE(client->subscribe({.channel = "c"}));
  // The wording tells the cases apart: a refused connection would fail at once with another text,
  // while timeout shows that the client gave up waiting by itself.
  EXPECT_EQ(console, (std::vector<std::string>{"Relvox connection error: timeout",
                                               "Problems with server..?"}));
  ::close(listener);
}

// What arrives, read by read and poll by poll, and what reaches the callback in each poll.
TEST_F(RelvoxTest, FramesAreCutFromTheStream) {
  const std::string a = R"({"a":1})", b = R"({"b":2})";
  struct Poll {
    std::vector<std::string> reads;
    std::vector<std::string> delivered;
  };
  struct Case {
    const char* name;
    std::vector<Poll> polls;
    size_t skipped = 0;
  };
  // Each poll lists its reads and then the messages expected from that frame alone, so a message
  // delivered one poll early or late fails. In the split frame the first two polls deliver nothing
  // and the third, which brings the end marker, delivers {"a":1}. In the last case, cutting out
  // the first frame leaves "__JSON__ST" next to "ART__", which together form the start marker of
  // the second.
  const std::vector<Case> cases = {
      {"two frames in one read, in order, in one poll", {{{frame(a) + frame(b)}, {a, b}}}},
      {"two frames in two reads of one poll", {{{frame(a), frame(b)}, {a, b}}}},
      {"a frame split over reads waits for its end",
       {{{"__JSON__START__{\"a\":"}, {}}, {{"1"}, {}}, {{"}__JSON__END__"}, {a}}}},
      {"a split inside each marker is joined",
       {{{"__JSON__ST"}, {}}, {{"ART__{\"a\":1}__JS"}, {}}, {{"ON__END__"}, {a}}}},
      {"line feeds and carriage returns anywhere are dropped",
       {{{"__JSON__ST\r\nART__{\"a\":\n1}__JSON\r__END__\r\n"}, {a}},
        {{"__JSON__START__{\"b\":2}\r"}, {}},
        {{"\n__JSON__END__\n"}, {b}}}},
      {"an end marker before the first start closes no later frame",
       {{{"__JSON__END__" + std::string("__JSON__START__{\"a\":1}")}, {}},
        {{"__JSON__END__"}, {a}}}},
      {"an end marker in an earlier read closes no later frame",
       {{{"x__JSON__END__"}, {}}, {{"__JSON__START__{\"a\":1}"}, {}}, {{"__JSON__END__"}, {a}}}},
      {"a frame that does not decode is skipped and the next delivered",
       {{{frame("{\"a\":") + frame(b)}, {b}}},
       1},
      {"a frame that is not a JSON object is skipped", {{{frame("5") + frame(b)}, {b}}}, 1},
      {"text before a start marker is passed over",
       {{{"noise" + frame(a) + "more"}, {a}}, {{frame(b)}, {b}}}},
      {"text kept before a start marker still joins what follows",
       {{{"__JSON__ST" + frame(a) + "ART__{\"b\":2}__JSON__END__"}, {a, b}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Unsubscribing empties the buffer, so a half frame left by one case cannot join the next. In
    // the first round there is no socket yet and the call does nothing.
    client->unsubscribe();
    console.clear();
    subscribe();
    for (size_t i = 0; i < c.polls.size(); ++i) {
      EXPECT_EQ(poll(c.polls[i].reads), c.polls[i].delivered) << "poll " << i;
    }
    EXPECT_EQ(linesContaining("Relvox: skipped a frame that does not decode"), c.skipped);
    // No other line may be printed either, so text that is merely passed over must stay silent.
    EXPECT_EQ(console.size(), c.skipped);
  }
}

TEST_F(RelvoxTest, AFrameThatNeverEndsIsDroppedAtTheRelaysFrameLimit) {
  subscribe();
  // One body of 614400 bytes fits under the limit of 1048576, but two do not: the first poll has
  // to hold the data and the second has to drop it.
  const std::string body(600 * 1024, 'x');
  EXPECT_TRUE(poll({"__JSON__START__{\"p\":\"" + body}).empty());
  EXPECT_GT(client->buffered(), body.size());
  EXPECT_TRUE(poll({body}).empty());
  EXPECT_EQ(console, std::vector<std::string>{"Relvox: dropped a frame longer than 1048576 bytes"});
  EXPECT_LT(client->buffered(), 64u);  // what it held is let go at once

  // The rest of it is passed over, and the frames after it come through.
  EXPECT_TRUE(poll({body}).empty());
  EXPECT_LT(client->buffered(), 64u);
  // The end marker of the dropped frame is itself split over two reads. It must still be
  // recognized, or the client would go on discarding and lose the good frame behind it.
  EXPECT_EQ(poll({"\"}__JSON", "__END__" + frame(R"({"b":2})")}),
            std::vector<std::string>{R"({"b":2})"});
  EXPECT_EQ(console.size(), 1u);
}

TEST_F(RelvoxTest, TheFrameLimitHoldsHoweverTheFrameArrives) {
  const size_t limit = vandrel::kRelvoxMaxFrameBytes;
  const std::string next = frame(R"({"b":2})");
  struct Case {
    size_t bytes;
    size_t reads;  // the frame in this many polls, the next frame in the last
    bool delivered;
  };
  // The limit counts the markers too: a frame of exactly the limit is delivered and one byte more
  // is dropped, whether it comes in one poll or in three.
  for (const Case& c : {Case{limit, 1, true}, Case{limit, 3, true}, Case{limit + 1, 1, false},
                        Case{limit + 1, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes in " + std::to_string(c.reads));
    client->unsubscribe();
    console.clear();
    subscribe();
    const std::string big = frameOfSize(c.bytes);
    std::vector<std::string> all;
    // Adding 1 after the division rounds the step up, so no short extra poll is left over. For
    // 1048576 bytes in 3 polls the step is 349526, and the last read has 349524.
    size_t step = big.size() / c.reads + 1;
    for (size_t at = 0; at < big.size(); at += step) {
      std::string read = big.substr(at, step);
      if (at + step >= big.size()) read += next;
      // Eight characters are enough to tell the big message, cut to {"p":"xx, from the next one,
      // which has only seven and stays whole.
      for (auto& m : poll({read})) all.push_back(m.substr(0, 8));
    }
    const std::vector<std::string> expected =
        c.delivered ? std::vector<std::string>{R"({"p":"xx)", R"({"b":2})"}
                    : std::vector<std::string>{R"({"b":2})"};
    EXPECT_EQ(all, expected);
    EXPECT_EQ(console.size(), c.delivered ? 0u : 1u);
  }
}

TEST_F(RelvoxTest, TextOutsideFramesIsNotHeld) {
  subscribe();
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(poll({std::string(512 * 1024, 'n') + "__JSON__"}).empty());
  // At most 14 bytes need to be kept, one less than the start marker, since a longer tail would
  // already hold a whole marker. Here the kept "__JSON__" is completed by the next read.
  EXPECT_LE(client->buffered(), 14u);
  EXPECT_EQ(poll({"START__{\"a\":1}__JSON__END__"}), std::vector<std::string>{R"({"a":1})"});
  EXPECT_TRUE(console.empty());
}

TEST_F(RelvoxTest, AFloodIsReadOverSeveralPollsAndNothingIsLost) {
  subscribe();
  // Each line is read whole; a poll stops reading once it has read about a megabyte.
  const std::string line = frameOfSize(700 * 1024) + "\n";
  std::vector<size_t> perPoll;
  // One line of 700 KiB is below the amount at which a poll stops and two are above it, so each of
  // the first two polls takes two lines. The third finds nothing left.
  perPoll.push_back(poll({line, line, line, line}).size());
  perPoll.push_back(poll().size());
  perPoll.push_back(poll().size());
  EXPECT_EQ(perPoll, (std::vector<size_t>{2, 2, 0}));
}

TEST_F(RelvoxTest, PublishSendsOneFrameInOneSend) {
  auto peer = subscribe();
  EXPECT_TRUE(
      client->publish({{"action", "i_want_to_play"}, {"owner", "abc"}, {"timestamp", 12.5}}));
  ASSERT_EQ(peer->sends.size(), 2u);
  // The first send was the subscribe frame. The compact text has its keys in alphabetical order,
  // as nlohmann::json stores them.
  EXPECT_EQ(peer->sends[1], frame(R"({"action":"i_want_to_play","owner":"abc","timestamp":12.5})"));
  EXPECT_TRUE(console.empty());
}

TEST_F(RelvoxTest, AMessageHoldingAMarkerStillTravelsAsOneFrame) {
  auto peer = subscribe();
  const nlohmann::json message = {{"name", "a__JSON__END____JSON__START__{\"forged\":1}"}};
  ASSERT_TRUE(client->publish(message));
  const std::string& sent = peer->sends.back();
  // The first end marker found must be the closing one, 13 bytes before the end. The one inside
  // the name therefore has to travel in another JSON spelling, and the poll below shows that it
  // decodes to the same name.
  EXPECT_EQ(sent.find("__JSON__END__"), sent.size() - 13) << sent;
  EXPECT_EQ(poll({sent}), std::vector<std::string>{engine::dumpJson(message)});
}

TEST_F(RelvoxTest, PublishWithoutASocketSendsNothing) {
  EXPECT_FALSE(client->publish({{"action", "imOutta!"}}));
  auto peer = subscribe();
  client->unsubscribe();
  EXPECT_FALSE(client->publish({{"action", "imOutta!"}}));
  EXPECT_EQ(peer->sends.size(), 1u);  // the subscribe frame alone
  // Both attempts print the line, the one before any subscription and the one after unsubscribing.
  EXPECT_EQ(console, std::vector<std::string>(
                         2, "RelVox: Attempt to publish without valid subscription (bad socket)"));
}

TEST_F(RelvoxTest, AFailedOrPartialSendIsReportedAndNotFinishedLater) {
  struct Case {
    std::optional<size_t> sendLimit;
    bool closedByPeer;
    std::string line;
  };
  for (const Case& c : {Case{10, false, "Relvox publish error: timeout  sent 10 bytes"},
                        Case{0, false, "Relvox publish error: timeout  sent 0 bytes"},
                        Case{std::nullopt, true, "Relvox publish error: closed  sent 0 bytes"}}) {
    SCOPED_TRACE(c.line);
    client->unsubscribe();
    console.clear();
    auto peer = subscribe();
    // The limit is set only after subscribing, so the subscribe frame has gone out whole and the
    // failure falls on the publish alone.
    peer->sendLimit = c.sendLimit;
    peer->closedByPeer = c.closedByPeer;
    EXPECT_FALSE(client->publish({{"action", "sendBid"}}));
    EXPECT_EQ(console, std::vector<std::string>{c.line});
    // A connection the relay closed is kept, and its poll reads nothing.
    EXPECT_TRUE(client->subscribed());
    EXPECT_TRUE(poll().empty());
    if (c.closedByPeer) continue;
    peer->sendLimit.reset();
    // At this point sent ends with whatever part of the failed frame got through, 10 bytes or
    // none. The next publish must add exactly its own frame, without first sending the rest of the
    // old one.
    const std::string before = peer->sent;
    EXPECT_TRUE(client->publish({{"action", "next"}}));
    EXPECT_EQ(peer->sent, before + frame(R"({"action":"next"})"));
  }
}

TEST_F(RelvoxTest, UnsubscribeClosesTheSocketAndEmptiesTheBuffer) {
  auto peer = subscribe();
  client->unsubscribe();
  client->unsubscribe();  // nothing more happens without a socket
  EXPECT_TRUE(peer->closedByUs);
  EXPECT_FALSE(client->subscribed());

  peer = subscribe();
  EXPECT_TRUE(poll({"__JSON__START__{\"a\":"}).empty());
  EXPECT_GT(client->buffered(), 0u);
  client->unsubscribe();
  EXPECT_EQ(client->buffered(), 0u);
  subscribe();
  // If the half frame from the earlier connection were still held, this read would complete it and
  // {"a":1} would be delivered as well.
  EXPECT_EQ(poll({"1}__JSON__END__" + frame(R"({"b":2})")}),
            std::vector<std::string>{R"({"b":2})"});
}

TEST_F(RelvoxTest, ACallbackMayUnsubscribeOrDropTheClientMidPoll) {
  const std::string twoFrames = frame(R"({"a":1})") + frame(R"({"b":2})");
  // Both frames arrive in one read, so the second is already in the client's hands when the
  // callback unsubscribes. It must be discarded, not delivered after the subscription has ended.
  subscribe({.callback = [this](const nlohmann::json& m) {
    got.push_back(engine::dumpJson(m));
    client->unsubscribe();
  }});
  EXPECT_EQ(poll({twoFrames}), std::vector<std::string>{R"({"a":1})"});
  EXPECT_FALSE(client->subscribed());

  subscribe({.callback = [this](const nlohmann::json& m) {
    got.push_back(engine::dumpJson(m));
    // The client is destroyed while its own poll is calling back, so the poll must not touch any
    // member once the callback returns. The extra frame at the end checks that the engine holds no
    // poll for a client that is gone.
    client.reset();
  }});
  EXPECT_EQ(poll({twoFrames}), std::vector<std::string>{R"({"a":1})"});
  EXPECT_EQ(client, nullptr);
  eng.frame();
}

TEST_F(RelvoxTest, ThePollEndsWithItsOwner) {
  auto peer = subscribe();
  EXPECT_EQ(poll({frame(R"({"a":1})")}).size(), 1u);
  // The client still exists and its socket is still open; only the owner passed to create has
  // ended, and the polling ends with it.
  owner.reset();
  EXPECT_TRUE(poll({frame(R"({"b":2})")}).empty());
  EXPECT_EQ(peer->incoming.size(), 1u);  // not even read
}

// Two clients on one channel of the real stand-in relay: each hears the other and itself.
TEST(RelvoxOnTheRelay, TwoClientsOnOneChannelHearEveryMessageInOrder) {
  testing_support::ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  engine::Engine eng;
  engine::PosixTcpConnector tcp;
  engine::Lifetime owner;
  std::vector<std::string> gotA, gotB;
  // The callbacks keep references to the vectors, which are declared before the clients and so
  // outlive them.
  auto recordInto = [](std::vector<std::string>& into) {
    return [&into](const nlohmann::json& m) { into.push_back(engine::dumpJson(m)); };
  };
  auto a = Relvox::create(eng, tcp, "127.0.0.1", server.relayPort(), owner.owner());
  auto b = Relvox::create(eng, tcp, "127.0.0.1", server.relayPort(), owner.owner());
  const std::string channel = "container_lobby_5silver2";
  auto step = [&] { eng.frame(); };

  // The relay takes a connection's subscribe frame before the frames after it, so a client's
  // own echo shows that its subscription is in place.
  ASSERT_TRUE(a->subscribe({.channel = channel, .callback = recordInto(gotA)}));
  ASSERT_TRUE(a->publish({{"ready", "a"}}));
  // Waiting for this echo before b subscribes also keeps a's ready message out of gotB, which
  // therefore ends with three messages where gotA has four.
  ASSERT_TRUE(testing_support::pollUntil(step, [&] { return gotA.size() == 1; }));
  ASSERT_TRUE(b->subscribe({.channel = channel, .callback = recordInto(gotB)}));
  ASSERT_TRUE(b->publish({{"ready", "b"}}));
  ASSERT_TRUE(
      testing_support::pollUntil(step, [&] { return gotB.size() == 1 && gotA.size() == 2; }));

  const nlohmann::json hello = {
      {"action", "i_want_to_play"}, {"owner", "a"}, {"timestamp", 1712345678.25}};
  const nlohmann::json answer = {
      {"action", "ok_you_in"}, {"owner", "b"}, {"value", {{"receiver", "a"}}}};
  const std::string helloText = engine::dumpJson(hello), answerText = engine::dumpJson(answer);
  ASSERT_TRUE(a->publish(hello));
  ASSERT_TRUE(testing_support::pollUntil(step, [&] { return gotB.size() == 2; }));
  ASSERT_TRUE(b->publish(answer));  // published after hello arrived, so it comes after it
  ASSERT_TRUE(
      testing_support::pollUntil(step, [&] { return gotA.size() == 4 && gotB.size() == 3; }));
  EXPECT_EQ(gotA, (std::vector<std::string>{R"({"ready":"a"})", R"({"ready":"b"})", helloText,
                                            answerText}));
  EXPECT_EQ(gotB, (std::vector<std::string>{R"({"ready":"b"})", helloText, answerText}));
}

// A relay that sends tens of megabytes without a line break, over a real socket: each poll
// reads a bounded amount, what the client holds stays bounded, and the frame after the flood
// still arrives.
TEST(RelvoxOnASocket, AStreamWithoutLineBreaksIsReadABoundedAmountPerPoll) {
  // 48 MiB, far more than one frame may hold and one poll may read, so a client that kept
  // everything or read until the socket was empty would show it in the figures below.
  constexpr std::size_t kFlood = std::size_t{48} << 20;
  struct Case {
    const char* what;
    std::string prefix, suffix;
    std::size_t dropped;
  } cases[] = {
      {"text outside frames", "", frame(R"({"b":2})"), 0},
      {"a frame that never ends", "__JSON__START__{\"p\":\"", "\"}__JSON__END__" + frame(R"({"b":2})"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vandrel::auction_test::FloodRelay relay({.prefix = c.prefix, .bytes = kFlood, .suffix = c.suffix});
    engine::Engine eng;
    std::vector<std::string> console, got;
    eng.console().setSink([&](const std::string& s) { console.push_back(s); });
    engine::PosixTcpConnector tcp;
    engine::Lifetime owner;
    auto client = Relvox::create(eng, tcp, "127.0.0.1", relay.port(), owner.owner());
    ASSERT_TRUE(client->subscribe({.callback = [&](const nlohmann::json& m) { got.push_back(engine::dumpJson(m)); }}));
    int polls = 0;
    std::size_t held = 0;
    const auto growth = testing_support::peakGrowthMib([&] {
      testing_support::pollUntil(
          [&] {
            eng.frame();
            ++polls;
            // The greatest amount seen after any frame is kept, because the buffer is small again
            // by the time the last message arrives.
            held = std::max(held, client->buffered());
          },
          [&] { return !got.empty(); }, std::chrono::seconds(60));
    });
    EXPECT_EQ(got, std::vector<std::string>{R"({"b":2})"});
    // Reading at most kMaxReadPerPoll at a time, the client cannot get through the flood in fewer
    // polls than this quotient.
    EXPECT_GE(polls, static_cast<int>(kFlood / Relvox::kMaxReadPerPoll));
    // A poll can add one full read to a frame that was still just within its limit, hence the sum
    // of the two.
    EXPECT_LE(held, vandrel::kRelvoxMaxFrameBytes + Relvox::kMaxReadPerPoll);
    // The growth of memory is checked only where the platform can measure it.
    if (growth) {
      EXPECT_LT(*growth, 32) << "MiB";
    }
    EXPECT_EQ(std::count_if(console.begin(), console.end(),
                            [](const std::string& l) { return l.find("Relvox: dropped a frame longer than") == 0; }),
              static_cast<long>(c.dropped));
    EXPECT_EQ(console.size(), c.dropped);
  }
}

// A frame at the relay's bound, from a peer through the real relay to the client's real
// socket: it arrives over many polls, whole, and the frame after it follows.
TEST(RelvoxOnTheRelay, AFrameAtTheBoundArrivesWhole) {
  testing_support::ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  testing_support::RelayPeer peer(server.relayPort());
  ASSERT_TRUE(peer.subscribe("room"));
  engine::Engine eng;
  std::vector<std::string> console, got;
  eng.console().setSink([&](const std::string& s) { console.push_back(s); });
  engine::PosixTcpConnector tcp;
  engine::Lifetime owner;
  auto client = Relvox::create(eng, tcp, "127.0.0.1", server.relayPort(), owner.owner());
  auto step = [&] { eng.frame(); };
  auto record = [&](const nlohmann::json& m) { got.push_back(engine::dumpJson(m)); };
  ASSERT_TRUE(client->subscribe({.channel = "room", .callback = record}));
  ASSERT_TRUE(client->publish({{"ready", 1}}));
  // The client's own echo proves that the relay has its subscription. Without this wait the peer's
  // big frame could be passed on before the client is listed, and it would never arrive.
  ASSERT_TRUE(testing_support::pollUntil(step, [&] { return got.size() == 1; }));

  const std::string big = frameOfSize(vandrel::kRelvoxMaxFrameBytes);
  ASSERT_TRUE(peer.send(big + frame(R"({"b":2})")));
  ASSERT_TRUE(testing_support::pollUntil(step, [&] { return got.size() == 3; }));
  // Cutting 15 bytes from the front and 13 from the back leaves the JSON between the markers.
  // Comparing inside EXPECT_TRUE keeps a megabyte of text out of the failure message, which gives
  // only the size.
  EXPECT_TRUE(got[1] == big.substr(15, big.size() - 28)) << got[1].size() << " bytes";
  EXPECT_EQ(got[2], R"({"b":2})");
  EXPECT_TRUE(console.empty());
}
