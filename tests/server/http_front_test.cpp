// The HTTP front over real sockets: bodies of every encoding under one bound, and clients that
// stall or trickle.
#include "server/http_front.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "auction/container_generator.h"
#include "engine/db/sqlite.h"
#include "engine/json/json.h"
#include "server/form.h"
#include "server/log.h"
#include "server_fixture.h"
#include "support/relay_peer.h"

using namespace server_tests;
using testing_support::RelayPeer;  // a raw TCP peer: exact bytes out, whatever comes back in
using testing_support::ServerProcess;
using Clock = std::chrono::steady_clock;

namespace {

// The next whole reply from offset on, once its head and its declared body are in (offset
// moves past it); what came when the connection closed first; empty when nothing came in time.
std::string awaitReply(RelayPeer& peer, std::size_t* offset = nullptr) {
  // A caller that reads several replies from one connection passes the same offset each time.
  // Without it the search starts at the first byte received.
  std::size_t from = offset ? *offset : 0;
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < end) {
    // The offset moves only over bytes already received, so it cannot lie past the end, where
    // substr would throw.
    const std::string got = peer.received().substr(from);
    const auto headEnd = got.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      // The header is matched in this exact spelling, and 16 is the length of "Content-Length: ".
      // A reply without it counts as having an empty body.
      const auto at = got.find("Content-Length: ");
      const std::size_t length = at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
      // The 4 is the blank line that ends the head. With headEnd at 80 and a length of 4, the
      // reply is whole at 88 bytes.
      if (got.size() >= headEnd + 4 + length) {
        if (offset) *offset += headEnd + 4 + length;
        return got.substr(0, headEnd + 4 + length);
      }
    }
    // Waits for one byte more than already seen, in slices of 50 ms so that the deadline is
    // checked again. The close is looked at only when no byte came, and the bytes are then read
    // afresh to include late ones.
    if (!peer.waitBytes(from + got.size() + 1, std::chrono::milliseconds(50)) &&
        peer.waitClosed(std::chrono::milliseconds(0)))
      return peer.received().substr(from);
  }
  return {};
}

// Only builds the request text, for sending in pieces or over a raw peer. The function that really
// sends is called as server_tests::post in this file.
std::string post(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The largest lot the generator can make from the game's dictionary: a box in each of the
// twelve cells, each with as many contents as a box can hold, the longest-named ones.
std::string fullContainer() {
  auto opened = engine::db::Database::open(std::string(VANDREL_BINARY_DIR) + "/resources/data.db",
                                           engine::db::Database::Mode::ReadOnly);
  EXPECT_TRUE(opened.db) << opened.error;
  auto& dict = *opened.db;
  const std::string columns = std::string("SELECT ") + vandrel::kItemRecordColumns + " FROM items ";
  // A 1 by 1 box fits any cell. Capacity sorts before name length, and the name only decides
  // between boxes that hold equally many items.
  auto box = dict.prepare(columns +
                          "WHERE can_contain_items = 1 AND w = 1 AND h = 1 "
                          "ORDER BY item_amount DESC, length(name) DESC LIMIT 1");
  EXPECT_EQ(box.step(), engine::db::Statement::Step::Row);
  const vandrel::ItemMeta boxMeta = vandrel::metaOf(vandrel::readItemRecord(box));
  auto contents = dict.prepare(columns +
                               "WHERE located_only_in_box = 1 ORDER BY length(name) DESC LIMIT ?1");
  // The limit is the box's own capacity. If the dictionary has fewer such items, the list is
  // simply shorter, and the check below asks for at least one.
  contents.bind(1, boxMeta.item_amount);
  std::vector<vandrel::ItemMeta> inside;
  while (contents.step() == engine::db::Statement::Step::Row) {
    vandrel::ItemMeta m = vandrel::metaOf(vandrel::readItemRecord(contents));
    m.durability = 10;
    // Contents have no cell of their own, hence no position for the image path, unlike the boxes
    // below.
    m.imageFile = vandrel::itemImagePath(m, std::nullopt);
    inside.push_back(m);
  }
  std::vector<vandrel::ItemMeta> objects;
  for (int column = 1; column <= 3; ++column) {
    for (int row = 1; row <= 4; ++row) {
      vandrel::ItemMeta m = boxMeta;
      m.durability = 10;
      // Column and row make a two-digit text: 11 to 14, 21 to 24 and 31 to 34. It is set before
      // the image path, which is derived from it.
      m.position = std::to_string(column * 10 + row);
      m.imageFile = vandrel::itemImagePath(m, m.position);
      // Each of the twelve boxes carries the whole list of contents, so the list's size counts
      // twelve times in the posted body.
      m.attach = inside;
      objects.push_back(m);
    }
  }
  EXPECT_EQ(objects.size(), 12u);
  EXPECT_GE(inside.size(), 1u);
  engine::OrderedJson params;
  params["data"] = vandrel::auction::encodeObjectArray(objects);
  params["hue"] = 0.123456789;
  params["itemsPrice"] = 999999;
  params["buyersAmount"] = 3;
  params["aucType"] = "golden";
  params["portBG"] = "images/ports/port-15-bg";
  params["number"] = 3;
  return engine::dumpJson(params);
}

// An HTTP front of its own with a short request time and a gateway that echoes its form.
struct EchoGateway : vandrel::server::Gateway {
  std::string_view path() const override { return "/echo"; }
  vandrel::server::GatewayReply handle(const vandrel::server::Form& form) override {
    return vandrel::server::GatewayReply::text(std::string(form.get("v").value_or("")));
  }
};

// Runs the front inside the test process, so a test can choose the request time, install hooks and
// read the log, which it could not do as directly with a ServerProcess.
struct OwnFront {
  explicit OwnFront(std::chrono::milliseconds requestTime,
                    const std::function<void(vandrel::server::HttpFront&)>& setUp = {})
      : log(logFile) {
    vandrel::server::HttpFrontConfig config;
    config.requestTime = requestTime;
    front = std::make_unique<vandrel::server::HttpFront>(log, config);
    front->add(std::make_unique<EchoGateway>());
    // Runs before bind and start, so hooks are in place before the first connection can arrive.
    if (setUp) setUp(*front);
    std::string error;
    // Port 0 lets the system pick a free port. Tests read the real one from front->port().
    EXPECT_TRUE(front->bind("127.0.0.1", 0, error)) << error;
    front->start();
  }
  ~OwnFront() { std::fclose(logFile); }
  // Stops the front before reading, so the log no longer grows. Call it last, as the front answers
  // nothing afterwards.
  std::string logged() {
    front->stop();
    // C requires a repositioning between writing to a stream and reading from it. This also puts
    // the reading at the first log line.
    std::rewind(logFile);
    std::string text;
    char line[512];
    while (std::fgets(line, sizeof line, logFile)) text += line;
    return text;
  }
  // Members are initialised in this order, not in that of the constructor's list. The file must
  // exist before log takes it, and log before front is made with it.
  std::FILE* logFile = std::tmpfile();
  vandrel::server::Log log;
  std::unique_ptr<vandrel::server::HttpFront> front;
};

}  // namespace

TEST(HttpFront, TheLargestContainerGoesInAndComesBackAsPosted) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  const std::string container = fullContainer();
  const std::string body = "action=addRoom&room=full&container=" + encode(container);
  // Far past the 8,192 bytes that refused a fifth of real lots, far below the bound.
  EXPECT_GT(body.size(), 8192u);
  RecordProperty("body_bytes", std::to_string(body.size()));
  EXPECT_LT(body.size(), vandrel::server::HttpReadLimits{}.maxBodyBytes / 4);
  Reply added = server_tests::post(server.httpPort(), kGateway, body);
  EXPECT_EQ(added.status, 200) << added.body;
  auto record = engine::parseJson(server_tests::post(server.httpPort(), kGateway,
                                                      "action=getRoom&room=full").body);
  ASSERT_TRUE(record && record->is_object());
  EXPECT_EQ((*record)["container"], container);
}

TEST(HttpFront, AChunkedBodyMeetsTheSameBound) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  // Cuts the body into chunks of at most 4096 bytes, each led by its size in hex, and ends with
  // the empty chunk. A body of 5000 bytes goes as chunks of size 1000 and 388.
  auto chunked = [](const std::string& body) {
    std::string out =
        "POST /brimvault/gateway.php HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t at = 0; at < body.size(); at += 4096) {
      const std::string part = body.substr(at, 4096);
      char size[16];
      std::snprintf(size, sizeof size, "%zx\r\n", part.size());
      out += size + part + "\r\n";
    }
    return out + "0\r\n\r\n";
  };
  {
    RelayPeer peer(server.httpPort());
    ASSERT_TRUE(peer.send(chunked("action=addRoom&room=small&container=" + encode("{\"data\":\"[]\"}"))));
    EXPECT_EQ(awaitReply(peer).rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << peer.received();
  }
  {
    // Twice the bound, chunk by chunk: refused once the sum passes it, not buffered to the end.
    RelayPeer peer(server.httpPort());
    const std::string body = "action=addRoom&room=huge&container=" +
                             std::string(2 * vandrel::server::HttpReadLimits{}.maxBodyBytes, 'x');
    // The result is not asserted, because the server may refuse and close while the rest is still
    // being sent.
    peer.send(chunked(body));
    EXPECT_EQ(awaitReply(peer).rfind("HTTP/1.1 413 ", 0), 0u) << peer.received().substr(0, 200);
    EXPECT_TRUE(peer.waitClosed());
  }
  // The refused body must leave no room behind, while the small chunked one must have been stored.
  EXPECT_EQ(server_tests::post(server.httpPort(), kGateway, "action=getRoom&room=huge").body, "null");
  EXPECT_NE(server_tests::post(server.httpPort(), kGateway, "action=getRoom&room=small").body, "null");
  // The server is ended before its output is searched, so the log is complete by then.
  EXPECT_EQ(server.process().finish(SIGTERM), 0);
  EXPECT_NE(server.process().out().find("http: refused a body over 1048576 bytes -> 413"),
            std::string::npos);
}

TEST(HttpFront, AHundredStalledConnectionsLeaveARequestAnsweredWithinASecond) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  // Keeps all the connections open until the test ends. A peer destroyed inside the loop would no
  // longer be a stalled client.
  std::vector<std::unique_ptr<RelayPeer>> stalled;
  for (int i = 0; i < 100; ++i) {
    stalled.push_back(std::make_unique<RelayPeer>(server.httpPort()));
    ASSERT_TRUE(stalled.back()->connected());
    // Half a head, or a whole head and part of its body: neither ever finishes.
    stalled.back()->send(i % 2 ? "POST /brimvault/gateway.php HTTP/1.1\r\nHost: x\r\n"
                               : post(kGateway, "action=getRoom&room=abc").substr(0, 100));
  }
  // Started only after all the stalled connections are made, so their setup is not part of the
  // measured second.
  const auto start = Clock::now();
  Reply reply = server_tests::post(server.httpPort(), kGateway, "action=getRoom&room=x");
  const auto took = Clock::now() - start;
  // null is the gateway's answer for an unknown room, so the request was really handled and not
  // just cut off.
  EXPECT_EQ(reply.body, "null");
  EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(HttpFront, ARequestMustArriveWholeWithinItsTimeHoweverItTrickles) {
  OwnFront own(std::chrono::milliseconds(300));
  RelayPeer trickle(own.front->port());
  // The request is 312 bytes long. At up to 20 ms a byte it would take about six seconds, so a
  // limit that began anew with each byte would not close it within the two seconds allowed below.
  const std::string request = post("/echo", "v=" + std::string(200, 'a'));
  const auto start = Clock::now();
  bool closed = false;
  for (std::size_t i = 0; i < request.size() && !closed; ++i) {
    trickle.send(request.substr(i, 1));
    // The wait for the close is also the pause between two bytes.
    closed = trickle.waitClosed(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(closed || trickle.waitClosed(std::chrono::seconds(2)));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  // The slow client is closed without any reply, not even an error status.
  EXPECT_TRUE(trickle.received().empty());

  // One that keeps up is answered, as often as it asks on the same connection.
  RelayPeer prompt(own.front->port());
  std::size_t offset = 0;
  for (int i = 0; i < 3; ++i) {
    prompt.send(post("/echo", "v=" + std::to_string(i)));
    const std::string reply = awaitReply(prompt, &offset);
    // The echoed value is the reply's last byte, so this also shows that the replies come in the
    // order of the requests.
    EXPECT_EQ(reply.substr(reply.size() - 1), std::to_string(i)) << reply;
    EXPECT_NE(reply.find("Connection: keep-alive"), std::string::npos);
  }
  EXPECT_NE(own.logged().find("http: closed a connection that did not send a whole request within 300 ms"),
            std::string::npos);
}

TEST(HttpFront, ItsTaskAfterRequestsRunsOnceTheyPause) {
  // Declared before the front, so it outlives the task that holds a reference to it. It is atomic
  // because the task may run on another thread while the test reads it.
  std::atomic<int> runs = 0;
  OwnFront own(std::chrono::seconds(5), [&](vandrel::server::HttpFront& front) {
    front.afterRequests(std::chrono::milliseconds(1), [&] { ++runs; });
  });
  RelayPeer client(own.front->port());
  std::size_t offset = 0;
  for (const char* v : {"a", "b", "c"}) {
    ASSERT_TRUE(client.send(post("/echo", std::string("v=") + v)));
    EXPECT_NE(awaitReply(client, &offset).find(v), std::string::npos);
  }
  // The task runs at a moment the test cannot know, so it polls, but gives up after five seconds.
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (runs == 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GE(runs, 1);
  // A pause may already occur between two requests, so three requests can give up to three runs,
  // but not more.
  EXPECT_LE(runs, 3);
}
