/*
 * Drives the auction rooms of the game gateway over HTTP against a running server and judges it by
 * reply status and text. The fixture's helpers build on one another: a room is added first, its
 * numeric id is read back, and raises and claims then name that id. Control runs from room to
 * raises to one claim, so a test that skips a step expects a refusal. Most tests use the fixture's
 * server, while the restart test runs two servers in turn on one database file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "engine/json/json.h"
#include "server_fixture.h"
#include "support/temp_dir.h"

using namespace server_tests;
using testing_support::ServerProcess;

namespace {

class GameGatewayTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each TEST_F, so each test has its own server
  // process. The tests assert ready() before the first request, since a failed start would make
  // all later checks meaningless.
  ServerProcess server{VANDREL_SERVER_EXE};

  Reply game(const std::string& body) { return post(server.httpPort(), kGateway, body); }

  // Adds a room and returns its id from getRoom.
  std::int64_t makeRoom(const std::string& key) {
    // The container is encoded because a raw & or = in it would split the form field. The key goes
    // in as it stands, so callers must pass keys that need no escaping.
    game("action=addRoom&room=" + key + "&container=" + encode("{\"data\":\"[]\"}"));
    auto record = engine::parseJson(game("action=getRoom&room=" + key).body);
    // 0 means that no id was found. Real ids are above 0, so callers that need the room can assert
    // on that.
    return record ? record->value("id", std::int64_t{0}) : 0;
  }
  // Each client's secret for the room goes as `bidder`, after the fields the game has always sent.
  Reply bid(std::int64_t room, const std::string& amount, const std::string& bidder = "alice-secret") {
    // The amount is text and goes in unescaped, so a test controls its exact spelling. The bidder
    // is encoded, since tests vary it freely.
    return game("action=updateBid&roomID=" + std::to_string(room) + "&bid=" + amount +
                "&bidder=" + encode(bidder));
  }
  // Takes the same fields as bid: a claim must name both the top amount and the bidder who made
  // it.
  Reply win(std::int64_t room, const std::string& amount, const std::string& bidder = "alice-secret") {
    return game("action=win&roomID=" + std::to_string(room) + "&bid=" + amount + "&bidder=" +
                encode(bidder));
  }
};

}  // namespace

TEST_F(GameGatewayTest, RoomRoundTripKeepsTheContainerTextAsPosted) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  // The text holds escaped quotes, &, =, % and Cyrillic letters, which a missing or doubled form
  // or JSON escape would change.
  const std::string container =
      R"({"data":"[{\"id\":5}]","hue":0.25,"itemsPrice":1200,"buyersAmount":2,"aucType":"silver","portBG":"port-1","number":2,"note":"Склад & co = 100%"})";
  Reply added = game("action=addRoom&room=3f2a&container=" + encode(container));
  EXPECT_EQ(added.status, 200);

  Reply got = game("action=getRoom&room=3f2a");
  ASSERT_EQ(got.status, 200);
  auto record = engine::parseJson(got.body);
  ASSERT_TRUE(record && record->is_object()) << got.body;
  EXPECT_TRUE((*record)["id"].is_number_integer());
  EXPECT_GT((*record)["id"].get<std::int64_t>(), 0);
  EXPECT_EQ((*record)["container"], container);

  // An unknown key is answered with a bare JSON null. Other tests rely on this to show that
  // nothing was stored.
  EXPECT_EQ(game("action=getRoom&room=unknown").body, "null");

  // A second room gets its own id; the same key again keeps the first room's container.
  std::int64_t other = makeRoom("other");
  EXPECT_NE(other, (*record)["id"].get<std::int64_t>());
  game("action=addRoom&room=3f2a&container=replaced");
  EXPECT_EQ(engine::parseJson(game("action=getRoom&room=3f2a").body)->at("container"), container);
}

// An online raise is always the top bid plus the step table's step (10 for the first): any
// other amount, however large, is refused and leaves the auction open.
TEST_F(GameGatewayTest, OnlyTheNextRaiseOfTheStepTableIsAccepted) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  std::int64_t room = makeRoom("bids");
  ASSERT_GT(room, 0);
  // Tried before there is a top bid: had it been accepted, adding the next step would overflow 64
  // bits.
  EXPECT_NE(bid(room, "9223372036854775807").body, "success");
  EXPECT_NE(bid(room, "20").body, "success");  // the first bid is 10
  EXPECT_EQ(bid(room, "10").body, "success");
  // Repeating the top amount is no raise. From 10 the next accepted amount is 20, even for the
  // same bidder.
  EXPECT_NE(bid(room, "10").body, "success");
  EXPECT_NE(bid(room, "5").body, "success");
  EXPECT_NE(bid(room, "9223372036854775807").body, "success");
  // From 10 the steps run 10, 30 and 100 at their bounds: 140, 150, 180, 300, 400.
  int64_t top = 10;
  // Up to 150 the step is 10, from 150 to 300 it is 30 (150, 180, ... 270, 300), and from 300 it
  // is 100, giving 400.
  for (const char* next : {"20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120",
                           "130", "140", "150", "180", "210", "240", "270", "300", "400"}) {
    // One above the top is more than the top but less than a step. The refusal must also leave the
    // top alone, or the next line's amount would no longer fit.
    EXPECT_NE(bid(room, std::to_string(top + 1)).body, "success") << next;
    EXPECT_EQ(bid(room, next).body, "success") << next;
    top = std::stoll(next);
  }
  EXPECT_NE(bid(room + 100, "10").body, "success");  // no such room

  // Rooms keep their own top bids.
  std::int64_t second = makeRoom("second");
  // 10 counts as a first raise here although the other room already stands at 400.
  EXPECT_EQ(bid(second, "10").body, "success");
}

TEST_F(GameGatewayTest, TheWinGoesToTheBidderOfTheTopRaiseOnly) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  std::int64_t room = makeRoom("claim");
  ASSERT_EQ(bid(room, "10", "alice").body, "success");
  ASSERT_EQ(bid(room, "20", "bob").body, "success");
  // A client that never bid, the outbid one and a request without its secret are all refused.
  EXPECT_NE(win(room, "20", "mallory").body, "success");
  EXPECT_NE(win(room, "20", "alice").body, "success");
  // Without the bidder field the request is malformed and gets status 400. For a wrong bidder the
  // test only asks that the reply is not success.
  Reply anonymous = game("action=win&roomID=" + std::to_string(room) + "&bid=20");
  EXPECT_EQ(anonymous.status, 400);
  EXPECT_NE(game("action=updateBid&roomID=" + std::to_string(room) + "&bid=30").body, "success");
  // 30 is the right next amount after 20, so only the empty or 257-byte bidder can cause these
  // refusals. If one of them had counted, the claim of 20 below would fail.
  EXPECT_NE(bid(room, "30", "").body, "success");
  EXPECT_NE(bid(room, "30", std::string(257, 's')).body, "success");
  // The real bidder is still confirmed, once.
  EXPECT_EQ(win(room, "20", "bob").body, "success");
  EXPECT_NE(win(room, "20", "bob").body, "success");
}

TEST_F(GameGatewayTest, TheContainerComesBackByteForByteEvenWhenItIsNotUtf8) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  // Mixes bytes that are not valid UTF-8, control characters, a lone backslash, an escaped quote
  // and one valid two-byte letter.
  const std::string container = "{\"data\":\"\xff\xfe\xc0\x80 \x01\x1f\x7f \\ \\\" \xd0\xb0\"}";
  ASSERT_EQ(game("action=addRoom&room=bytes&container=" + encode(container)).status, 200);
  const std::string got = game("action=getRoom&room=bytes").body;
  std::string escaped;
  for (char c : container) {
    if (c == '"' || c == '\\') escaped += '\\';
    if (c == 0x01) {
      escaped += "\\u0001";
    } else if (c == 0x1f) {
      escaped += "\\u001f";
    } else {
      escaped += c;
    }
  }
  // The reply is compared as text, because a JSON parser may reject invalid UTF-8. rfind with
  // position 0 matches at the very start or not at all.
  EXPECT_EQ(got.rfind("{\"id\":", 0), 0u) << got;
  const std::string tail = ",\"container\":\"" + escaped + "\"}";
  // Must stop the test on failure: the unsigned subtraction below would wrap and substr would
  // throw.
  ASSERT_GE(got.size(), tail.size());
  EXPECT_EQ(got.substr(got.size() - tail.size()), tail);
}

TEST_F(GameGatewayTest, WinIsConfirmedOnceForTheTopBid) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  std::int64_t room = makeRoom("win");
  // A claim of 0 must not pass as the top bid of a room without bids.
  EXPECT_NE(win(room, "0").body, "success");  // nothing bid yet
  ASSERT_EQ(bid(room, "10").body, "success");
  ASSERT_EQ(bid(room, "20").body, "success");
  EXPECT_NE(win(room, "10").body, "success");  // outbid
  EXPECT_EQ(win(room, "20").body, "success");
  EXPECT_NE(win(room, "20").body, "success");  // only once
  // The auction is over: a late raise would take the lot from the confirmed winner.
  EXPECT_NE(bid(room, "30").body, "success");
  EXPECT_NE(win(room + 100, "20").body, "success");
}

TEST_F(GameGatewayTest, MalformedInputIsRefusedAndTheServerGoesOn) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  std::int64_t room = makeRoom("bad");
  const std::string id = std::to_string(room);
  // Several bodies spoil one field and keep the others good, so the refusal hangs on that field.
  // Amounts such as 10.5 and 1e3 are numbers but not plain integers, and the 23-digit one does not
  // fit in 64 bits.
  const std::vector<std::string> bodies = {
      "",
      "room=x",
      "action=dropTables",
      "action=addRoom&room=x",
      "action=addRoom&container=x",
      "action=getRoom",
      "action=updateBid&roomID=" + id,
      "action=updateBid&bid=10&bidder=x",
      "action=updateBid&roomID=" + id + "&bid=10.5&bidder=x",
      "action=updateBid&roomID=" + id + "&bid=ten&bidder=x",
      "action=updateBid&roomID=" + id + "&bid=&bidder=x",
      "action=updateBid&roomID=" + id + "&bid=1e3&bidder=x",
      "action=updateBid&roomID=" + id + "&bid=99999999999999999999999&bidder=x",
      "action=updateBid&roomID=one&bid=10&bidder=x",
      "action=win&roomID=" + id + "&bid=x&bidder=x",
      "action=win&roomID=" + id,
      "%%%&&&===",
  };
  for (const auto& body : bodies) {
    Reply reply = game(body);
    // HTTP has no status 0, so this checks that a real reply came back for each body.
    EXPECT_NE(reply.status, 0) << body;
    EXPECT_NE(reply.body, "success") << body;
    EXPECT_TRUE(reply.body.rfind("refused", 0) == 0 || reply.body == "null") << body << " -> " << reply.body;
  }
  EXPECT_EQ(bid(room, "10").body, "success");  // nothing above counted as a bid
}

TEST(GameGatewayStorage, RoomsAndBidsOutliveARestart) {
  // Declared before the servers, so it is destroyed after them and the database path stays valid
  // while they run.
  testing_support::TempDir dir;
  const std::string db = dir.file("server.db");
  std::int64_t room = 0;
  {
    ServerProcess first(VANDREL_SERVER_EXE, {"--db", db});
    ASSERT_TRUE(first.ready()) << first.process().err();
    post(first.httpPort(), kGateway, "action=addRoom&room=kept&container=abc");
    room = engine::parseJson(post(first.httpPort(), kGateway, "action=getRoom&room=kept").body)
               ->at("id")
               .get<std::int64_t>();
    EXPECT_EQ(post(first.httpPort(), kGateway,
                   "action=updateBid&roomID=" + std::to_string(room) + "&bid=10&bidder=b")
                  .body,
              "success");
    // SIGTERM must lead to exit code 0. The first server has ended before the second opens the
    // same file.
    EXPECT_EQ(first.process().finish(SIGTERM), 0);
  }
  ServerProcess second(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(second.ready()) << second.process().err();
  EXPECT_EQ(post(second.httpPort(), kGateway, "action=getRoom&room=kept").body,
            "{\"id\":" + std::to_string(room) + ",\"container\":\"abc\"}");
  // If the top bid had been lost, 10 would be accepted again as the first raise. The refusal
  // proves that it was kept.
  EXPECT_NE(post(second.httpPort(), kGateway,
                 "action=updateBid&roomID=" + std::to_string(room) + "&bid=10&bidder=b")
                .body,
            "success");
  // Succeeds only if the bidder was stored along with the amount.
  EXPECT_EQ(post(second.httpPort(), kGateway,
                 "action=win&roomID=" + std::to_string(room) + "&bid=10&bidder=b")
                .body,
            "success");
}

TEST_F(GameGatewayTest, OfRacingEqualRaisesAndClaimsOnlyOneCounts) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  std::int64_t room = makeRoom("race");
  // Sends the same request from eight threads and returns how many got success. The threads hold
  // references to locals, which is sound because all are joined before the lambda returns.
  auto race = [&](const std::function<Reply()>& request) {
    std::vector<std::thread> threads;
    std::atomic<int> successes = 0;
    for (int i = 0; i < 8; ++i)
      threads.emplace_back([&] { successes += request().body == "success" ? 1 : 0; });
    for (auto& t : threads) t.join();
    return successes.load();
  };
  // Once one raise to 10 lands, the next valid amount is 20, so the other seven must be refused.
  // For the claims, the first one spends the win.
  EXPECT_EQ(race([&] { return bid(room, "10"); }), 1);
  EXPECT_EQ(race([&] { return win(room, "10"); }), 1);
}

TEST_F(GameGatewayTest, AnOversizeBodyIsRefusedWithoutHarm) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  // 9 << 20 is 9,437,184 bytes of container alone. The check asks only for something other than
  // 200, then makes sure that no room was created and that the server still takes new ones.
  Reply huge = game("action=addRoom&room=huge&container=" + std::string(9 << 20, 'x'));
  EXPECT_NE(huge.status, 200);
  EXPECT_EQ(game("action=getRoom&room=huge").body, "null");
  EXPECT_GT(makeRoom("after"), 0);
}
