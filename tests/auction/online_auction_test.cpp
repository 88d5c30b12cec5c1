// The game scene's online branch and the online engine, on the virtual clock with the network
// recorded: the test answers the game gateway and plays the room's relay through a fake peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "auction/container_generator.h"
#include "auction/bid_notice.h"
#include "auction/ebay_network_module.h"
#include "auction/unpacking_figures.h"
#include "auction/unpacking_screen.h"
#include "core/item_ranges.h"
#include "engine/json/json.h"
#include "shell/scene_names.h"
#include "support/nested_json.h"
#include "tests/auction/auction_fixture.h"

namespace vandrel::auction_test {
namespace {

using auction::EbayNetworkModule;
using engine::FakeTcpPeer;
using nlohmann::json;

constexpr const char* kRoom = "0123456789abcdef0123456789abcdef";
// A number in the room's record; it comes back as the text "41" in the forms for raises and
// claims.
constexpr int64_t kRoomId = 41;
constexpr int64_t kLong = 60000;

// One object worth 100. Bought for 10 it leaves a profit of 90, the figure the settlement check
// uses.
Lot alone() {
  Lot lot;
  lot.objects = {object("24", 100)};
  return lot;
}

// Builds the gateway's reply with its nested encoding: the objects are JSON text in data, and the
// container around them is JSON text again inside the record. A reader has to decode three times.
std::string roomRecord(int64_t id, const Lot& lot) {
  json container = {{"data", auction::encodeObjectArray(lot.objects)}, {"hue", lot.hue}, {"portBG", lot.portBG}};
  return json{{"id", id}, {"container", container.dump()}}.dump();
}

// The fields of a form body in order (the game's values here need no decoding).
std::vector<std::pair<std::string, std::string>> fields(const std::string& body) {
  // For "a=1&b=2" the first turn takes "a=1" and moves at to 4, the second takes "b=2" and moves
  // it to 8, past the size of 7, which ends the loop. A part without '=' becomes a name with an
  // empty value, and an empty body gives one empty pair.
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = 0;
  while (at <= body.size()) {
    size_t amp = body.find('&', at);
    if (amp == std::string::npos) amp = body.size();
    const std::string pair = body.substr(at, amp - at);
    const size_t eq = pair.find('=');
    out.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
    at = amp + 1;
  }
  return out;
}

// Keeps the order and any duplicates, so a comparison checks the exact layout of a form.
std::vector<std::string> names(const std::vector<std::pair<std::string, std::string>>& f) {
  std::vector<std::string> out;
  for (const auto& [k, v] : f) out.push_back(k);
  return out;
}

// Takes lower-case digits only; a capital letter fails the check.
bool isHex(const std::string& s, size_t digits) {
  return s.size() == digits && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Puts the test on both far ends of the online auction. The gateway's requests are recorded and
// answered by index, in whatever order the test likes, and the room's relay is a fake peer whose
// incoming and sent text the test writes and reads. Usual order: enterRoom(), answerRoom(), then
// raises and bids. The helpers for the book and the messages need the auction to have started.
class OnlineGame : public AuctionTest {
 protected:
  // Enters `game` as the lobby sends a player to the room; getRoom goes out at once.
  void enterRoom(const std::string& yourName = "Player 2") {
    engine::SceneParams p;
    p.set("online", 1).set("room", kRoom).set("hue", 200).set("portBG", "san-francisco").set("yourName", yourName);
    eng().scenes().gotoScene(scenes::game, p);
    advance(17);
    ASSERT_EQ(run().currentScene(), scenes::game);
  }
  // The room's record comes; the auction starts in the room.
  void answerRoom(const Lot& lot = alone()) {
    // The newest request must still be getRoom, so this has to follow enterRoom() before anything
    // else is sent.
    ASSERT_TRUE(http().answerText(lastIndex(), roomRecord(kRoomId, lot)));
    advance(17);
    ASSERT_TRUE(scene()->auctionStarted());
  }
  void enterAndStart(const std::string& yourName = "Player 2") {
    enterRoom(yourName);
    answerRoom();
  }

  engine::RecordingHttpClient& http() { return *run().recordedHttp(); }
  // Needs at least one request sent, as size() - 1 would wrap around on an empty list.
  size_t lastIndex() { return http().sent().size() - 1; }
  std::vector<std::pair<std::string, std::string>> lastFields() { return fields(http().sent().back().request.body); }
  // Valid once the room's record has started the auction; the cast also checks that the scene
  // chose the online engine and not the offline one.
  EbayNetworkModule& online() {
    auto* m = dynamic_cast<EbayNetworkModule*>(scene()->auctionEngine());
    EXPECT_TRUE(m);
    return *m;
  }
  const auction::AuctionBook& book() { return online().book(); }
  // The connection opened last, so after a second room has been entered it is no longer the first
  // room's.
  FakeTcpPeer* relay() { return run().recordedTcp()->last().get(); }

  // A frame of the room arrives; the frame that reads it runs at the same moment.
  void arrive(const std::string& text) {
    relay()->incoming.push_back("__JSON__START__" + text + "__JSON__END__");
    eng().frame();
  }
  // Wraps a notice as another client would publish it, with value as JSON text inside the message.
  // The default owner differs from the player's own, so the bid is not taken for an echo.
  void arriveBid(int64_t value, const std::string& name = "Player 1", const std::string& owner = "another-client") {
    json notice = {{"time", eng().clock().epochSeconds()}, {"value", value}, {"name", name},
                   {"bidStepNext", auction::bidStep(value)}, {"lastBidder", name}};
    arrive(json{{"action", "sendBid"}, {"value", notice.dump()}, {"owner", owner}, {"timestamp", 1}}.dump());
  }
  // The hub messages this client published in the room.
  std::vector<json> published() {
    std::vector<json> out;
    const std::string& sent = relay()->sent;
    const std::string open = "__JSON__START__", close = "__JSON__END__";
    // Searching again from at + 1 steps past the marker just found. The subscribe text at the
    // start of the stream has another marker and is skipped.
    for (size_t at = sent.find(open); at != std::string::npos; at = sent.find(open, at + 1)) {
      const size_t end = sent.find(close, at);
      out.push_back(json::parse(sent.substr(at + open.size(), end - at - open.size())));
    }
    return out;
  }
  // The effect's kind is not looked at: any fill effect on the button counts as grey.
  bool raiseGrey() {
    auto* b = dynamic_cast<engine::Image*>(named("raiseButton"));
    return b && b->fillEffect() != nullptr;
  }
  bool runToTheEnd() {
    return advanceUntil([&] { return !book().running(); }, kLong);
  }
  // The player's raise is taken, and the auction runs to its end, where the win is claimed.
  void raiseAndRunToTheClaim() {
    // Returns with the claim as the newest request, still unanswered, so the caller decides its
    // outcome. Its fatal checks end only this helper, which is why callers that must stop wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    tapRaise();
    ASSERT_TRUE(http().answerText(lastIndex(), "success"));
    advance(17);
    ASSERT_TRUE(runToTheEnd());
    advance(17);
    ASSERT_EQ(lastFields()[0].second, "win");
  }
  // Another player's bid stands on top when the player raises, and the countdown ends while the
  // raise waits for the gateway; the raise's request.
  size_t endWithARaiseOnItsWay() {
    // The other player's 10 makes the player's raise 20. The index is returned because the answer
    // must go to exactly this request, even after others have been sent.
    arriveBid(10, "Player 1");
    tapRaise();
    const size_t raise = lastIndex();
    EXPECT_TRUE(runToTheEnd());
    advance(17);
    return raise;
  }
};

TEST(PlayerNameInRoom, TheRoomNameStandsInForADefaultName) {
  struct Case {
    std::string stored, room, expected;
  };
  // Both spellings of the default name and an empty one give way to the room's name. The
  // comparison is exact, so the lower-case "anonimous" counts as a chosen name, and without a room
  // name the default stays.
  for (const Case& c : std::vector<Case>{{"Anonimous", "Player 2", "Player 2"},
                                         {"Аноним", "Игрок 3", "Игрок 3"},
                                         {"", "Player 1", "Player 1"},
                                         {"Alex Morgan", "Player 2", "Alex Morgan"},
                                         {"anonimous", "Player 2", "anonimous"},
                                         {"Anonimous", "", "Anonimous"}})
    EXPECT_EQ(auction::playerNameInRoom(c.stored, c.room), c.expected) << c.stored;
}

TEST_F(OnlineGame, TheRoomsRecordStartsTheAuctionInTheRoomsChannel) {
  enterRoom();
  const engine::HttpRequest& getRoom = http().sent().back().request;
  EXPECT_TRUE(getRoom.url.ends_with("/brimvault/gateway.php"));
  EXPECT_EQ(getRoom.body, std::string("action=getRoom&room=") + kRoom);
  EXPECT_NE(std::find_if(getRoom.headers.begin(), getRoom.headers.end(),
                         [](const engine::HttpHeader& h) {
                           return h.name == "User-Agent" && h.value == "Ostrakel Network Agent/1.00";
                         }),
            getRoom.headers.end());
  // Until the record comes: the container without controls, the screen kept on.
  EXPECT_FALSE(named("raiseButton"));
  EXPECT_TRUE(named("containerPicture"));
  EXPECT_DOUBLE_EQ(scene()->containerGroup()->xScale, auction::GameScene::kContainerScale);
  EXPECT_EQ(run().native().calls.back(), "idleTimer off");
  // The game is counted when the auction starts, not on entry: 0 while the record is awaited, 1
  // once it has come.
  EXPECT_EQ(stored("games"), 0);

  answerRoom();
  EXPECT_EQ(online().roomID, kRoomId);
  ASSERT_TRUE(relay());
  // rfind with position 0 matches only at the very start, so the subscription must be the first
  // thing sent to the relay.
  EXPECT_EQ(relay()->sent.rfind(std::string("__SUBSCRIBE__") + kRoom + "__ENDSUBSCRIBE__", 0), 0u);
  EXPECT_TRUE(online().inRoom());
  EXPECT_TRUE(named("raiseButton"));
  // Online, the other bidders are players, so the engine creates none of its own.
  EXPECT_TRUE(online().computerBidders().empty());
  EXPECT_EQ(online().playerName(), "Player 2");
  EXPECT_EQ(stored("games"), 1);
  const auto& events = run().analytics().events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "enteringGame");
  EXPECT_EQ(events.back().params.at("online"), "1");
}

TEST_F(OnlineGame, NoRoomInTheReplyLeavesTheSceneWithoutControls) {
  const Lot lot = alone();
  const std::string objects = auction::encodeObjectArray(lot.objects);
  // Eleven replies, each unusable in its own way: no JSON or no object, an id that is missing,
  // text or not whole, a container that does not decode or is no text, and data that is no text.
  // The line below expects their message at least 11 times.
  for (const std::string& body :
       {std::string(""), std::string("nil"), std::string("null"), std::string("<html>oops</html>"),
        std::string("[1,2]"), std::string(R"({"container":"{\"data\":\"[]\"}"})"),
        std::string(R"({"id":"41","container":"{\"data\":\"[]\"}"})"),
        std::string(R"({"id":4.5,"container":"{\"data\":\"[]\"}"})"), std::string(R"({"id":41,"container":"{bad"})"),
        std::string(R"({"id":41,"container":{"data":"[]"}})"), std::string(R"({"id":41,"container":"{\"data\":7}"})")}) {
    // Every turn enters anew, so one reply cannot profit from a room left by the turn before.
    enterRoom();
    ASSERT_TRUE(http().answerText(lastIndex(), body));
    advance(500);
    EXPECT_FALSE(scene()->auctionStarted()) << body;
    EXPECT_FALSE(named("raiseButton")) << body;
    EXPECT_TRUE(named("containerPicture")) << body;
    EXPECT_TRUE(named("floor")) << body;
    // No connection at all: the relay is joined only after a usable record.
    EXPECT_EQ(run().recordedTcp()->peers().size(), 0u) << body;
  }
  enterRoom();
  // A request that fails is reported in other words than a reply without a room, and the two
  // messages are counted apart.
  ASSERT_TRUE(http().fail(lastIndex()));
  advance(500);
  EXPECT_FALSE(scene()->auctionStarted());
  EXPECT_GE(consoleLinesContaining("game: no room under this key"), 11);
  EXPECT_EQ(consoleLinesContaining("game: the room's record did not come"), 1);
  EXPECT_EQ(stored("games"), 0);
}

TEST_F(OnlineGame, ARoomNestedPastTheDepthLimitStandsEmptyAndTheGameRunsOn) {
  // Anyone on the lobby channel can send a player to a room whose container they stored.
  const std::string data[] = {
      R"([{"id":24,"note":)" + testing_support::nestedArrays(100000) + "}]",
      "[" + testing_support::nestedAttach(30000) + "]",
  };
  for (const std::string& d : data) {
    enterRoom();
    const json container = {{"data", d}, {"hue", 200}, {"portBG", "san-francisco"}};
    ASSERT_TRUE(http().answerText(lastIndex(), json{{"id", kRoomId}, {"container", container.dump()}}.dump()));
    advance(100);
    EXPECT_TRUE(scene()->auctionStarted());
    EXPECT_EQ(run().currentScene(), scenes::game);
    // Leaves before the next round; both rounds together must log the message exactly twice.
    eng().scenes().gotoScene(scenes::worldmap);
    advance(100);
  }
  EXPECT_EQ(consoleLinesContaining("game: the container's objects do not decode; it stands empty"), 2);
}

TEST_F(OnlineGame, ARoomsObjectsOutsideAnItemsRangesAreLeftOutAndTheRestIsPlayed) {
  // Whoever stored the room chose every number of its objects.
  const auto record = [](const ItemMeta& m) { return json::parse(encodeItemMeta(m)); };
  // The one sound object, placed first; everything pushed after it must be left out, so it alone
  // is expected at index 0.
  json data = json::array({record(object("11", 100))});
  // Each entry spoils a single field of an otherwise good object, so a rejection can come from
  // that field alone. The cases include numbers beyond the integer range, fractions, wrong types,
  // null, and a text one character over its limit.
  const std::pair<const char*, json> hostile[] = {
      {"price", 1e308},         {"price", -1},          {"price", 9.3e18},  {"price", "NaN"},
      {"price", 1000001},       {"item_amount", 1e9},   {"durability", 0},  {"durability", 2.5},
      {"id", -5},               {"w", 1e308},           {"quality", nullptr},
      {"name", std::string(kMaxItemTextLength + 1, 'n')},
  };
  for (const auto& [field, value] : hostile) {
    json o = record(object("24", 100));
    o[field] = value;
    data.push_back(o);
  }
  json box = record(object("12", 100));
  box["can_contain_items"] = 1;
  // The first content is good and the second has an impossible price. One bad content is enough
  // for the whole box to be left out.
  box["attach"] = json::array({record(object("11", 5)), [&] {
                                 json c = record(object("11", 5));
                                 c["price"] = 1e308;
                                 return c;
                               }()});
  data.push_back(box);
  json crowded = record(object("12", 100));
  crowded["can_contain_items"] = 1;
  crowded["attach"] = json::array();
  // The loop runs to i <= kMaxItemContents and so packs one item more than a box may hold.
  for (size_t i = 0; i <= kMaxItemContents; ++i) crowded["attach"].push_back(record(object("11", 5)));
  data.push_back(crowded);
  for (int i = 0; i < 40; ++i) {
    json o = record(object("34", 100));
    // Fits a signed 64-bit integer on its own, but two of them already exceed its largest value of
    // about 9.22e18. Leaving them out keeps such prices out of any sum.
    o["price"] = 8'900'000'000'000'000'000;
    data.push_back(o);
  }
  // 12 spoiled objects, the 2 boxes and the 40 dear ones: 54.
  const size_t leftOut = std::size(hostile) + 2 + 40;

  enterRoom();
  const json container = {{"data", data.dump()}, {"hue", 200}, {"portBG", "san-francisco"}};
  ASSERT_TRUE(http().answerText(lastIndex(), json{{"id", kRoomId}, {"container", container.dump()}}.dump()));
  advance(17);
  ASSERT_TRUE(scene()->auctionStarted());
  ASSERT_EQ(scene()->objectArray().size(), 1u);
  EXPECT_EQ(scene()->objectArray()[0].meta.price, 100);
  EXPECT_EQ(consoleLinesContaining("game: " + std::to_string(leftOut) +
                                   " objects of the room are outside an item's ranges and left out"),
            1);

  // What is left plays as a room of one object: won, opened and valued at its own price.
  raiseAndRunToTheClaim();
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  tapName("openContainerButton");
  advance(450);
  engine::Image* pic = scene()->objectArray().at(0).objectLink.get();
  ASSERT_TRUE(pic);
  engine::tapNode(eng(), pic);
  advance(300);
  ASSERT_TRUE(online().unpacking());
  // Exactly the price of the remaining object, so nothing of what was left out reaches the
  // valuation.
  EXPECT_EQ(online().unpacking()->sellableSum(), 100);
}

TEST_F(OnlineGame, ARoomKeepsNoMoreObjectsThanAContainerHasCells) {
  json data = json::array();
  // One object beyond the limit. The room still opens with kMaxRoomObjects of them, and the log
  // names the limit as the first reason for leaving something out.
  for (size_t i = 0; i <= auction::kMaxRoomObjects; ++i) data.push_back(json::parse(encodeItemMeta(object("11", 100))));
  enterRoom();
  const json container = {{"data", data.dump()}, {"hue", 200}, {"portBG", "san-francisco"}};
  ASSERT_TRUE(http().answerText(lastIndex(), json{{"id", kRoomId}, {"container", container.dump()}}.dump()));
  advance(17);
  ASSERT_TRUE(scene()->auctionStarted());
  EXPECT_EQ(scene()->objectArray().size(), auction::kMaxRoomObjects);
  EXPECT_EQ(consoleLinesContaining("(the first: a container holds at most " + std::to_string(auction::kMaxRoomObjects) +
                                   " objects)"),
            1);
}

TEST_F(OnlineGame, WithoutARoomTheBackKeyStillLeaves) {
  game().location().creditsSeen();  // from then on the back key leads to the menu
  enterRoom();
  // The index is kept because the reply is given only after the scene has gone; a late record must
  // not open a connection to the room.
  const size_t getRoom = lastIndex();
  advance(600);  // the back key is armed 500 ms after entry
  run().backKey();
  advance(100);
  EXPECT_NE(run().currentScene(), scenes::game);
  // A record that comes after the scene was left is ignored.
  http().answerText(getRoom, roomRecord(kRoomId, alone()));
  advance(100);
  EXPECT_EQ(run().recordedTcp()->peers().size(), 0u);
}

TEST_F(OnlineGame, ASuspendLeavesTheRoomForTheWorldMapAndLetsTheScreenSleep) {
  enterRoom();
  eng().input().system({engine::SystemEventType::ApplicationStart});  // swallowed
  advance(17);
  EXPECT_EQ(run().currentScene(), scenes::game);
  eng().input().system({engine::SystemEventType::ApplicationSuspend});
  advance(50);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
  EXPECT_EQ(run().native().calls.back(), "idleTimer on");

  // In the room too: the relay client lets its socket go.
  enterAndStart();
  // Read again before the next advance: the suspend must leave the room at once, while the scene
  // itself changes with the frames that follow.
  EbayNetworkModule& module = online();
  ASSERT_TRUE(module.inRoom());
  eng().input().system({engine::SystemEventType::ApplicationSuspend});
  EXPECT_FALSE(module.inRoom());
  advance(50);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
  EXPECT_TRUE(relay()->closedByUs);
}

TEST_F(OnlineGame, ARaiseCountsOnlyOnceTheGatewayAcceptsItAndThenGoesToTheRoom) {
  enterAndStart();
  // The number of requests so far is also the index of the next one: the first tap becomes request
  // before, the second before + 1. That lets the test answer them separately.
  const size_t before = http().sent().size();
  const int clicks = plays("click");
  tapRaise();
  ASSERT_EQ(http().sent().size(), before + 1);
  const auto f = lastFields();
  EXPECT_EQ(names(f), (std::vector<std::string>{"action", "roomID", "bid", "bidder"}));
  EXPECT_EQ(f[0].second, "updateBid");
  EXPECT_EQ(f[1].second, "41");
  EXPECT_EQ(f[2].second, "10");
  // A raise must not be repeated by the HTTP layer, since a second delivery would ask the gateway
  // twice for one tap.
  EXPECT_TRUE(http().sent().back().request.sendOnce);
  const std::string secret = f[3].second;
  EXPECT_TRUE(isHex(secret, 32)) << secret;
  EXPECT_TRUE(book().bids().empty()) << "nothing counts before the gateway's word";
  EXPECT_TRUE(raiseGrey());
  EXPECT_EQ(plays("click"), clicks) << "no click for an online raise";

  // A second tap before the reply asks again.
  tapRaise();
  // With nothing accepted yet, the second tap asks for the same 10 and not for 20.
  ASSERT_EQ(http().sent().size(), before + 2);
  EXPECT_EQ(lastFields()[2].second, "10");

  ASSERT_TRUE(http().answerText(before, "success"));
  advance(17);
  ASSERT_EQ(book().bids().size(), 1u);
  EXPECT_EQ(book().top()->value, 10);
  EXPECT_EQ(book().top()->name, "Player 2");
  // The button shows the step to the next bid, which is still 10 after the first one.
  EXPECT_EQ(textOf("raiseButtonValue"), "10");
  const std::vector<json> sent = published();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["action"], "sendBid");
  EXPECT_EQ(sent[0]["owner"], online().ownerId());
  // The notice is JSON text inside the message and needs a second parse. Its time must equal the
  // one in the player's own book, so that both sides list the same bid.
  const json notice = json::parse(sent[0]["value"].get<std::string>());
  EXPECT_EQ(notice["value"], 10);
  EXPECT_EQ(notice["name"], "Player 2");
  EXPECT_EQ(notice["bidStepNext"], 10);
  EXPECT_EQ(notice["lastBidder"], "Player 2");
  EXPECT_EQ(notice["time"], book().top()->time);
  EXPECT_EQ(relay()->sent.find(secret), std::string::npos) << "the secret never travels on the relay";

  // The second request was refused: nothing more; a refused raise shows nothing either.
  ASSERT_TRUE(http().answerText(before + 1, "refused"));
  advance(17);
  EXPECT_EQ(book().bids().size(), 1u);
  EXPECT_EQ(published().size(), 1u);
  EXPECT_EQ(consoleLinesContaining("online auction: the raise to 10 was not accepted"), 1);
}

TEST_F(OnlineGame, ARefusedOrFailedRaiseLeavesTheButtonGreyAndANewTapAsksAgain) {
  enterAndStart();
  tapRaise();
  ASSERT_TRUE(http().fail(lastIndex()));
  advance(17);
  EXPECT_TRUE(book().bids().empty());
  EXPECT_TRUE(raiseGrey());
  tapRaise();
  // The refusal comes with status 200, so the body decides: only the text "success" lets a raise
  // count.
  ASSERT_TRUE(http().answerText(lastIndex(), "refused", 200));
  advance(17);
  EXPECT_TRUE(book().bids().empty());
  tapRaise();
  EXPECT_EQ(lastFields()[0].second, "updateBid");
  EXPECT_EQ(consoleLinesContaining("was not accepted"), 2);
}

TEST_F(OnlineGame, ARaiseAboveTheBalanceSendsNothingAndOpensTheNoMoneyPopup) {
  store("balance", 5);
  enterAndStart();
  const size_t before = http().sent().size();
  tapRaise();
  // The balance is compared before anything is sent: 5 cannot cover 10, so the gateway is not
  // asked.
  EXPECT_EQ(http().sent().size(), before);
  auto* popups = dynamic_cast<engine::Group*>(named("auctionPopups"));
  ASSERT_TRUE(popups);
  EXPECT_GT(popups->numChildren(), 0u);
}

TEST_F(OnlineGame, AnotherPlayersBidJoinsTheListAtOnceAndItsOwnEchoDoesNot) {
  enterAndStart();
  tapRaise();
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  ASSERT_EQ(book().bids().size(), 1u);
  // The relay echoes the player's own notice: it is not appended again.
  const json own = published().at(0);
  arrive(own.dump());
  EXPECT_EQ(book().bids().size(), 1u);
  EXPECT_TRUE(raiseGrey());

  const int raisedSounds = plays("raised");
  arriveBid(20);
  ASSERT_EQ(book().bids().size(), 2u);
  EXPECT_EQ(book().top()->value, 20);
  EXPECT_EQ(book().top()->name, "Player 1");
  EXPECT_EQ(book().lastBidder(), "Player 1");
  // Another name on top frees the button again, which the echo above did not do.
  EXPECT_FALSE(raiseGrey());
  EXPECT_EQ(textOf("raiseButtonValue"), "10");
  EXPECT_EQ(plays("raised"), raisedSounds) << "no sound for a received bid";
  advance(120);
  EXPECT_EQ(online().rows()->count(), 2u);

  // The next raise follows the received bid.
  tapRaise();
  // 20 on top plus the step of 10.
  EXPECT_EQ(lastFields()[2].second, "30");
}

TEST_F(OnlineGame, AnotherPlayersNameIsCutToTheBoundAsTheBidArrives) {
  enterAndStart();
  std::string longName, cut;
  // 200000 bytes in UTF-8. The bound counts letters, so the expected name is built from
  // kMaxBidderNameLength whole letters.
  for (int i = 0; i < 100000; ++i) longName += "Ж";
  for (int64_t i = 0; i < auction::kMaxBidderNameLength; ++i) cut += "Ж";
  arriveBid(10, longName);
  ASSERT_EQ(book().bids().size(), 1u);
  EXPECT_EQ(book().top()->name, cut) << "whole letters, never a cut one";
  // The last bidder has to be cut the same way, as that name arrives in the notice too.
  EXPECT_EQ(book().lastBidder(), cut);
  advance(120);
  EXPECT_TRUE(run().findText(cut)) << "the row shows the cut name";
}

TEST_F(OnlineGame, ABidReceivedWithThreeSecondsLeftLiftsTheCountdownToEightAtOnce) {
  enterAndStart();
  // Below the limit of 5 seconds, so the bid adds 5 and 3 becomes 8. The lift comes with the
  // message; if the refresh added it again the value would stand near 13. The lower bound of 7.5
  // allows one tick in between.
  ASSERT_TRUE(advanceUntil([&] { return book().countdown() == 3; }, 5000));
  arriveBid(10);
  EXPECT_EQ(book().countdown(), 8);
  ASSERT_TRUE(advanceUntil([&] { return book().rowsShown() == 1; }, 200));
  EXPECT_LE(book().countdown(), 8) << "the refresh that shows it adds nothing more";
  EXPECT_GE(book().countdown(), 7.5);
}

TEST_F(OnlineGame, BrokenOrForgedRoomMessagesAreIgnored) {
  enterAndStart();
  // Wraps a notice in a correct message, so that the cases built with it differ from a good bid
  // only inside the notice.
  auto bidWith = [](json notice) {
    return json{{"action", "sendBid"}, {"value", notice.dump()}, {"owner", "x"}, {"timestamp", 1}}.dump();
  };
  const json good = {{"time", 1767268800}, {"value", 10}, {"name", "Player 1"}, {"bidStepNext", 10}};
  // Here the message around the notice is broken: no JSON, no object, another action, no value, a
  // value that does not decode or is no text, no owner, and an action that is no text.
  std::vector<std::string> broken = {
      "{not json",
      "[1,2,3]",
      R"("just text")",
      json{{"action", "i_want_to_play"}, {"owner", "x"}}.dump(),
      json{{"action", "sendBid"}, {"owner", "x"}}.dump(),
      json{{"action", "sendBid"}, {"owner", "x"}, {"value", "{bad"}}.dump(),
      json{{"action", "sendBid"}, {"owner", "x"}, {"value", 10}}.dump(),
      json{{"action", "sendBid"}, {"value", good.dump()}}.dump(),  // no owner
      json{{"action", 7}, {"owner", "x"}, {"value", good.dump()}}.dump(),
  };
  // One field at a time gets a wrong type or an impossible value; the loop after it removes each
  // of the four fields once. A bid is taken only when all of them are present and fit.
  for (const auto& [field, bad] : std::vector<std::pair<std::string, json>>{{"value", "10"},
                                                                            {"value", 0},
                                                                            {"value", -50},
                                                                            {"value", 10.5},
                                                                            {"value", 1e300},
                                                                            {"value", nullptr},
                                                                            {"name", 7},
                                                                            {"time", "now"},
                                                                            {"bidStepNext", json::array()}}) {
    json n = good;
    n[field] = bad;
    broken.push_back(bidWith(n));
  }
  for (const char* field : {"value", "name", "time", "bidStepNext"}) {
    json n = good;
    n.erase(field);
    broken.push_back(bidWith(n));
  }
  for (const std::string& text : broken) arrive(text);
  EXPECT_TRUE(book().bids().empty());
  EXPECT_TRUE(book().running());
  // What follows still arrives.
  arrive(bidWith(good));
  EXPECT_EQ(book().bids().size(), 1u);
}

TEST_F(OnlineGame, TheTopBidderClaimsTheWinAndOnlyTheGatewaysSuccessWins) {
  enterAndStart();
  tapRaise();
  // The claim must carry the same bidder text as the raise, since that is what ties the two
  // requests to one player.
  const std::string secret = lastFields()[3].second;
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  ASSERT_TRUE(runToTheEnd());
  advance(17);
  const auto f = lastFields();
  EXPECT_EQ(names(f), (std::vector<std::string>{"action", "roomID", "bid", "bidder"}));
  EXPECT_EQ(f[0].second, "win");
  EXPECT_EQ(f[1].second, "41");
  EXPECT_EQ(f[2].second, "10");
  EXPECT_EQ(f[3].second, secret);
  EXPECT_TRUE(http().sent().back().request.sendOnce);
  // Until the reply: the title alone.
  const Translation& t = game().translation();
  EXPECT_TRUE(run().findText(t["sales_finished"]));
  EXPECT_FALSE(run().findText(t["congrats"]));
  EXPECT_FALSE(run().findText(t["winner"]));
  // The auction counts as played when it ends, but wins and lost_games wait for the gateway's
  // word.
  EXPECT_EQ(stored("played_games"), 1);
  EXPECT_EQ(plays("aplo"), 1);

  // A bid that arrives after the end joins the list, but the gateway confirmed 10.
  arriveBid(5000, "Player 1");
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  EXPECT_TRUE(online().winFlag());
  EXPECT_TRUE(run().findText(t["congrats"]));
  EXPECT_EQ(stored("wins"), 1);
  EXPECT_EQ(stored("lost_games"), 0);
  ASSERT_EQ(run().gameServices().unlocks().size(), 1u);
  EXPECT_EQ(run().gameServices().unlocks()[0].identifier, game().build().achievementOnlineWin);

  const int64_t balance = stored("balance");
  tapName("openContainerButton");
  advance(450);
  EXPECT_EQ(stored("balance"), balance - 10) << "the container costs what the gateway confirmed";

  // Unpacked and sold through the menu: the online settlement, +1 for any profit.
  store("reputation", 0);
  engine::Image* pic = scene()->objectArray().at(0).objectLink.get();
  ASSERT_TRUE(pic);
  engine::tapNode(eng(), pic);
  advance(300);
  tapName("menuButton");
  advance(20);
  ASSERT_TRUE(online().unpacking()->settlementShown());
  EXPECT_EQ(stored("reputation"), auction::onlineReputationChange(90));
}

TEST_F(OnlineGame, ARefusedOrFailedWinClaimEndsInTheLossLayout) {
  for (const bool networkError : {false, true}) {
    enterAndStart();
    // Taken anew in each round, because the counters are kept from one round to the next.
    const int64_t played = stored("played_games"), lost = stored("lost_games");
    ASSERT_NO_FATAL_FAILURE(raiseAndRunToTheClaim());
    if (networkError) {
      ASSERT_TRUE(http().fail(lastIndex()));
    } else {
      ASSERT_TRUE(http().answerText(lastIndex(), "refused"));
    }
    advance(17);
    const Translation& t = game().translation();
    EXPECT_FALSE(online().winFlag());
    EXPECT_TRUE(run().findText(t["winner"]));
    // The player's own name is on top of the list, so the loss layout names it as the winner even
    // though the claim failed.
    EXPECT_TRUE(run().findText("Player 2"));
    EXPECT_FALSE(run().findText(t["congrats"]));
    EXPECT_EQ(stored("played_games"), played + 1);
    EXPECT_EQ(stored("lost_games"), lost + 1);
    EXPECT_EQ(stored("wins"), 0);
    ASSERT_TRUE(run().tapText(t["continue"]));
    advance(50);
    EXPECT_EQ(run().currentScene(), scenes::worldmap);
  }
}

TEST_F(OnlineGame, ALossNamesTheOtherPlayerAndClaimsNothing) {
  enterAndStart();
  arriveBid(10, "Player 1");
  // Without an accepted raise there is nothing to claim: the number of requests stays the same up
  // to the end, and the loss is counted without an answer from the gateway.
  const size_t before = http().sent().size();
  ASSERT_TRUE(runToTheEnd());
  advance(17);
  EXPECT_EQ(http().sent().size(), before);
  EXPECT_TRUE(run().findText(game().translation()["winner"]));
  EXPECT_TRUE(run().findText("Player 1"));
  EXPECT_EQ(stored("lost_games"), 1);
}

TEST_F(OnlineGame, TheAnswerToAWinClaimCountsThoughThePlayerHasLeftForAnotherRoom) {
  for (const bool confirmed : {true, false}) {
    SCOPED_TRACE(confirmed);
    enterAndStart();
    const int64_t played = stored("played_games"), wins = stored("wins"), lost = stored("lost_games");
    const size_t unlocks = run().gameServices().unlocks().size();
    ASSERT_NO_FATAL_FAILURE(raiseAndRunToTheClaim());
    // Kept because entering the next room sends its own getRoom, which then becomes the newest
    // request.
    const size_t claim = lastIndex();

    // The claim is on its way when the player leaves, and answered in the next room.
    eng().input().system({engine::SystemEventType::ApplicationSuspend});
    advance(50);
    ASSERT_EQ(run().currentScene(), scenes::worldmap);
    enterAndStart();
    ASSERT_TRUE(http().answerText(claim, confirmed ? "success" : "refused"));
    advance(17);
    // The result goes to the stored counters and the achievement, while the new room's book, win
    // flag and texts must not notice it.
    EXPECT_EQ(stored("played_games"), played + 1);
    EXPECT_EQ(stored("wins"), wins + (confirmed ? 1 : 0));
    EXPECT_EQ(stored("lost_games"), lost + (confirmed ? 0 : 1));
    EXPECT_EQ(run().gameServices().unlocks().size(), unlocks + (confirmed ? 1 : 0));
    // The new room's auction goes on untouched.
    EXPECT_TRUE(book().running());
    EXPECT_FALSE(online().winFlag());
    EXPECT_FALSE(run().findText(game().translation()["sales_finished"]));
  }
}

TEST_F(OnlineGame, AForeignBidOnTopAtTheEndLetsTheGatewaySayWhoWonARoomThePlayerBidIn) {
  for (const bool confirmed : {true, false}) {
    SCOPED_TRACE(confirmed);
    enterAndStart();
    const int64_t played = stored("played_games"), wins = stored("wins"), lost = stored("lost_games");
    tapRaise();
    ASSERT_TRUE(http().answerText(lastIndex(), "success"));
    advance(17);
    // Anyone may put this on the room's channel; the gateway never took it.
    arriveBid(5000, "Player 1", "forger");
    // Counted before the end, because the sounds of the earlier round are included.
    const int aplo = plays("aplo");
    ASSERT_TRUE(runToTheEnd());
    advance(17);
    const auto f = lastFields();
    ASSERT_EQ(f[0].second, "win");
    EXPECT_EQ(f[2].second, "10") << "the raise the gateway took";
    EXPECT_EQ(plays("aplo"), aplo) << "no fanfare for a claim the list does not back";
    EXPECT_FALSE(run().findText(game().translation()["winner"])) << "the title alone until the answer";
    // Played is counted at once, as no raise is open any more; the loss has to wait for the answer
    // to the claim.
    EXPECT_EQ(stored("played_games"), played + 1);
    EXPECT_EQ(stored("lost_games"), lost);

    ASSERT_TRUE(http().answerText(lastIndex(), confirmed ? "success" : "refused"));
    advance(17);
    EXPECT_EQ(online().winFlag(), confirmed);
    EXPECT_EQ(stored("wins"), wins + (confirmed ? 1 : 0));
    EXPECT_EQ(stored("lost_games"), lost + (confirmed ? 0 : 1));
    if (confirmed) {
      const int64_t balance = stored("balance");
      tapName("openContainerButton");
      advance(450);
      EXPECT_EQ(stored("balance"), balance - 10);
    } else {
      // With the claim refused, the name on top of the list is the one shown as the winner.
      EXPECT_TRUE(run().findText("Player 1"));
      ASSERT_TRUE(run().tapText(game().translation()["continue"]));
      advance(50);
    }
    eng().scenes().gotoScene(scenes::worldmap);
    advance(50);
  }
}

// The countdown may end while a raise of the player's waits for the gateway, with another
// name on top here: the end waits for that answer. A raise the gateway took claims the room
// (and its claim's answer counts); a refused one leaves the loss it would have been.
TEST_F(OnlineGame, ARaiseAnsweredAfterTheCountdownEndsDecidesTheEnd) {
  for (const bool taken : {true, false}) {
    SCOPED_TRACE(taken);
    enterAndStart();
    const int64_t played = stored("played_games"), wins = stored("wins"), lost = stored("lost_games");
    const size_t raise = endWithARaiseOnItsWay();
    const auto asked = fields(http().sent()[raise].request.body);
    ASSERT_EQ(asked[0].second, "updateBid");
    // The other player's 10 plus the step of 10.
    EXPECT_EQ(asked[2].second, "20");
    EXPECT_EQ(http().sent().size(), raise + 1) << "no claim before the raise's answer";
    // Unlike an end with no raise open, this one is not even counted as played until the answer
    // has come.
    EXPECT_EQ(stored("played_games"), played);
    EXPECT_EQ(stored("lost_games"), lost) << "no loss before the raise's answer";
    EXPECT_FALSE(run().findText(game().translation()["winner"])) << "the title alone until then";

    ASSERT_TRUE(http().answerText(raise, taken ? "success" : "refused"));
    advance(17);
    EXPECT_EQ(stored("played_games"), played + 1);
    if (!taken) {
      // The raise would have been this player's first accepted one, so after the refusal there is
      // no bid to claim with.
      EXPECT_EQ(http().sent().size(), raise + 1) << "a refused raise claims nothing";
      EXPECT_EQ(stored("lost_games"), lost + 1);
      EXPECT_TRUE(run().findText("Player 1"));
      ASSERT_TRUE(run().tapText(game().translation()["continue"]));
      advance(50);
      continue;
    }
    const auto f = lastFields();
    // The accepted answer itself sets off the claim, although the countdown ended earlier. Two
    // answers are therefore needed, first for the raise and then for the claim, before the win
    // counts.
    ASSERT_EQ(f[0].second, "win");
    EXPECT_EQ(f[2].second, "20") << "the raise the gateway took";
    EXPECT_EQ(stored("lost_games"), lost);
    ASSERT_TRUE(http().answerText(lastIndex(), "success"));
    advance(17);
    EXPECT_TRUE(online().winFlag());
    EXPECT_EQ(stored("wins"), wins + 1);
    EXPECT_EQ(stored("lost_games"), lost);
    const int64_t balance = stored("balance");
    tapName("openContainerButton");
    advance(450);
    // The accepted raise of 20 is the price, not the 10 that stood on top when the countdown
    // ended.
    EXPECT_EQ(stored("balance"), balance - 20);
    eng().scenes().gotoScene(scenes::worldmap);
    advance(50);
  }
}

// The player may leave while the end waits for a raise's answer: the answer goes on without the
// screen, and the game decides that end when it comes, counted and claimed as in the room.
TEST_F(OnlineGame, LeavingWhileTheEndWaitsForARaiseLetsTheGameDecideIt) {
  for (const bool taken : {true, false}) {
    SCOPED_TRACE(taken);
    enterAndStart();
    const int64_t played = stored("played_games"), wins = stored("wins"), lost = stored("lost_games");
    const size_t raise = endWithARaiseOnItsWay();
    // Read from the raise before leaving; the claim sent later without the scene must repeat it.
    const std::string secret = fields(http().sent()[raise].request.body)[3].second;
    eng().input().system({engine::SystemEventType::ApplicationSuspend});
    advance(50);
    ASSERT_EQ(run().currentScene(), scenes::worldmap);
    // Leaving decides nothing yet: the ended auction is neither counted nor lost while its raise
    // is unanswered.
    EXPECT_EQ(stored("played_games"), played);

    ASSERT_TRUE(http().answerText(raise, taken ? "success" : "refused")) << "the raise is still on its way";
    advance(17);
    EXPECT_EQ(stored("played_games"), played + 1) << "the auction that ended is counted";
    if (!taken) {
      EXPECT_EQ(http().sent().size(), raise + 1) << "a refused raise claims nothing";
      EXPECT_EQ(stored("lost_games"), lost + 1);
      continue;
    }
    const auto f = lastFields();
    ASSERT_EQ(f[0].second, "win") << "the raise the gateway took claims the room";
    EXPECT_EQ(f[2].second, "20");
    // The secret outlives the scene that made it; with another one the claim would not match the
    // accepted raise.
    EXPECT_EQ(f[3].second, secret);
    EXPECT_EQ(stored("lost_games"), lost);
    ASSERT_TRUE(http().answerText(lastIndex(), "success"));
    advance(17);
    EXPECT_EQ(stored("wins"), wins + 1);
    EXPECT_EQ(stored("lost_games"), lost);
    // Deciding the end must not bring the player back into the game scene.
    EXPECT_EQ(run().currentScene(), scenes::worldmap);
  }
}

TEST_F(OnlineGame, LeavingDuringTheAuctionSendsNothingAndLeavesTheRoom) {
  enterAndStart();
  tapRaise();
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  // Taken after the accepted raise, so its own request and message are not counted among what
  // leaving might send.
  const size_t requests = http().sent().size(), frames = published().size();
  const int clicks = plays("click");
  tapPass();  // online, pass changes only the chance of a computer bid: no sound, no request
  // The step stays at the normal half second; offline, a pass sets it to 1.
  EXPECT_EQ(book().countdownStep(), 0.5);
  tapName("menuButton");
  EXPECT_FALSE(online().inRoom()) << "the menu leaves the room before the world map";
  advance(50);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
  EXPECT_EQ(http().sent().size(), requests);
  EXPECT_EQ(published().size(), frames);
  EXPECT_EQ(plays("click"), clicks) << "neither pass nor the online menu button clicks";
  EXPECT_EQ(stored("played_games"), 0);
}

TEST_F(OnlineGame, TheTopBarHidesTheReputationAndItsCoinFieldOpensTheShopWithoutAClick) {
  enterAndStart();
  // The node may be missing or merely hidden; both count as not shown.
  EXPECT_TRUE(!named("repValue") || !named("repValue")->visibleOnScreen());
  const int clicks = plays("click");
  tapName("coinsField");
  advance(20);
  EXPECT_EQ(plays("click"), clicks);
  // The scene itself has three layers in this group, so a fourth child is what the shop added.
  EXPECT_GT(dynamic_cast<engine::Group*>(named("localGroup"))->numChildren(), 3u) << "the shop opened on the screen";
}

TEST_F(OnlineGame, APlayersOwnNameStaysAndTheRoomNameReplacesTheDefault) {
  game().setSetting("username", "Alex Morgan");
  enterAndStart("Player 3");
  // A chosen name wins over the room's; in the second half the default name in its other spelling
  // gives way to it.
  EXPECT_EQ(online().playerName(), "Alex Morgan");
  tapRaise();
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  EXPECT_EQ(book().top()->name, "Alex Morgan");

  game().setSetting("username", "Аноним");
  enterAndStart("Игрок 3");
  EXPECT_EQ(online().playerName(), "Игрок 3");
}

TEST_F(OnlineGame, AStoredNameLongerThanAReaderTakesGoesOutCut) {
  std::string longName, cut;
  // 70 letters, more than a bidder name may have, each two bytes long. The cut must happen before
  // the name is shown or sent, so the engine, the book and the notice all hold the same one.
  for (int i = 0; i < 70; ++i) longName += "Ж";
  for (int64_t i = 0; i < auction::kMaxBidderNameLength; ++i) cut += "Ж";
  game().setSetting("username", longName);
  enterAndStart();
  EXPECT_EQ(online().playerName(), cut) << "whole letters, never a cut one";
  tapRaise();
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  EXPECT_EQ(book().top()->name, cut);
  const std::vector<json> sent = published();
  ASSERT_EQ(sent.size(), 1u);
  const json notice = json::parse(sent[0]["value"].get<std::string>());
  EXPECT_EQ(notice["name"], cut);
  EXPECT_EQ(notice["lastBidder"], cut);
}

TEST_F(OnlineGame, AfterAnOnlineWinTheNextOnlineAuctionLetsTheMenuLeave) {
  enterAndStart();
  tapRaise();
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  ASSERT_TRUE(runToTheEnd());
  advance(17);
  ASSERT_TRUE(http().answerText(lastIndex(), "success"));
  advance(17);
  ASSERT_TRUE(online().winFlag());
  enterAndStart();
  // The win belongs to the room before: the new auction must start without it, or the menu button
  // would act as it does after a won one.
  EXPECT_FALSE(online().winFlag());
  tapName("menuButton");
  advance(50);
  EXPECT_EQ(run().currentScene(), scenes::worldmap);
}

TEST_F(OnlineGame, WithNoBidInTheRoomTheCountdownCyclesWithoutEnd) {
  enterAndStart();
  double lowest = 5;
  int resets = 0;
  double last = book().countdown();
  for (int t = 0; t < 12000; t += 17) {
    advance(17);
    lowest = std::min(lowest, book().countdown());
    // Counts every rise of the countdown as a new cycle. In 12000 ms at least one must occur, and
    // the lowest value seen is 0.5, so the end at 0 is not reached without a bid.
    if (book().countdown() > last) ++resets;
    last = book().countdown();
  }
  EXPECT_TRUE(book().running());
  EXPECT_GE(resets, 1);
  EXPECT_EQ(lowest, 0.5);
}

}  // namespace
}  // namespace vandrel::auction_test
