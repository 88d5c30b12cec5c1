// The online lobby: games in one process meeting through the real stand-in server's relay.
#include <gtest/gtest.h>

#include <memory>

#include "auction/bid_notice.h"
#include "auction/choose_container_scene.h"
#include "auction/lobby.h"
#include "auction/relvox.h"
#include "support/net_wait.h"
#include "support/peak_memory.h"
#include "support/server_process.h"
#include "tests/auction/board_fixture.h"
#include "tests/auction/flood_relay.h"

namespace vandrel::auction_test {
namespace {

using auction::ChooseContainerScene;
using auction::Lobby;

constexpr int kOnlineCity = 5;  // rows need 2, 3 and 4 players; energy 10

// Runs a server process of its own for each test and holds the games that meet through it. Members
// are destroyed in reverse order, so clients_ go before server_ and no game outlives the server it
// talks to.
class Lobbies : public ::testing::Test {
 protected:
  // A fatal check here keeps the test body from running against a server that did not come up.
  void SetUp() override { ASSERT_TRUE(server_.ready()); }

  // A game on its board of the online city; each opens at its own moment, so each has its own
  // identity.
  BoardRun& client(int relayPort = 0) {
    testing_support::GameOptions o;
    o.serverAddress = "http://127.0.0.1:" + std::to_string(server_.httpPort());
    o.realNetwork = true;
    // Port 0 stands for the server's own relay. Any other port replaces the relay alone, while
    // HTTP still goes to the server.
    o.relayPort = relayPort ? relayPort : server_.relayPort();
    clients_.push_back(std::make_unique<BoardRun>(o));
    BoardRun& c = *clients_.back();
    // The game's number in the list times 37 ms: the first opens its board at 37 ms, the second at
    // 74 ms. With equal moments the identities could coincide, and each game would take the
    // other's messages for its own.
    c.advance(37 * static_cast<int64_t>(clients_.size()));
    c.openBoard(kOnlineCity);
    return c;
  }
  // Null once the game has left the board scene, so the tests ask for the lobby while the board
  // still stands.
  static Lobby* lobby(BoardRun& c) {
    auto* board = dynamic_cast<ChooseContainerScene*>(c.engine().scenes().find(scenes::choose_container));
    return board ? board->lobby() : nullptr;
  }
  // Rows are numbered from 1 here; at() throws for a row the board does not have.
  static void tapRow(BoardRun& c, int number) { c.tapRow(c.rows().at(static_cast<size_t>(number - 1))); }
  // Runs every game's frames until done holds (bounded in real time).
  bool pumpUntil(const std::function<bool()>& done) {
    // The games run on virtual clocks but their sockets are real, so each round moves every game
    // by 17 ms and the limit of 10 seconds counts real time.
    return testing_support::pollUntil(
        [&] {
          for (auto& c : clients_) c->advance(17);
        },
        done, std::chrono::seconds(10));
  }
  static int greenIcons(BoardRun& c) {
    return static_cast<int>(c.all([](const engine::Node& n) {
                               const std::string* p = engine::imagePathOf(n);
                               return p && p->find("player-search-green") != std::string::npos;
                             }).size());
  }

  testing_support::ServerProcess server_{VANDREL_SERVER_EXE};
  std::vector<std::unique_ptr<BoardRun>> clients_;
};

TEST_F(Lobbies, TheFirstWaitingClientHostsARowOfTwoAndBothEnterTheSameRoom) {
  BoardRun& host = client();
  BoardRun& guest = client();
  tapRow(host, 1);
  // The guest taps only once the host is waiting in the row. This fixes the roles, and with them
  // the names: the host becomes Player 1 and the guest Player 2.
  ASSERT_TRUE(pumpUntil([&] { return lobby(host)->entering(); }));
  tapRow(guest, 1);
  ASSERT_TRUE(pumpUntil([&] { return !host.gameEntries.params.empty() && !guest.gameEntries.params.empty(); }));
  const engine::SceneParams& h = host.gameEntries.params.front();
  const engine::SceneParams& g = guest.gameEntries.params.front();
  EXPECT_EQ(h.num("online"), 1);
  EXPECT_EQ(g.num("online"), 1);
  // Both sides must hold the same room key, since it names the channel they will share in the
  // auction.
  EXPECT_EQ(h.str("room"), g.str("room"));
  EXPECT_EQ(h.str("room").size(), 32u);
  EXPECT_EQ(h.str("yourName"), "Player 1");
  EXPECT_EQ(g.str("yourName"), "Player 2");
  EXPECT_EQ(g.str("portBG"), h.str("portBG"));
  // The city's energy price of 10 is taken from both players, host and guest alike.
  EXPECT_EQ(host.stored("energy"), 90);
  EXPECT_EQ(guest.stored("energy"), 90);
}

TEST_F(Lobbies, TheFirstPlayerAcceptedIntoARowOfThreeShowsTwoOfThree) {
  BoardRun& host = client();
  BoardRun& guest = client();
  tapRow(host, 2);
  ASSERT_TRUE(pumpUntil([&] { return lobby(host)->entering(); }));
  tapRow(guest, 2);
  ASSERT_TRUE(pumpUntil([&] { return lobby(guest)->participating(); }));
  EXPECT_EQ(lobby(guest)->count(), 2);
  EXPECT_EQ(lobby(guest)->needed(), 3);
  EXPECT_EQ(greenIcons(guest), 2);
  EXPECT_EQ(lobby(host)->count(), 2);
  // The count includes the player, the list of IDs does not: two players in the row leave one ID
  // on the host's side.
  EXPECT_EQ(lobby(host)->playerIDs().size(), 1u);
  EXPECT_TRUE(host.gameEntries.params.empty());
  EXPECT_TRUE(guest.gameEntries.params.empty());
}

TEST_F(Lobbies, ClosingTellsTheOthersAndReopeningStartsAtOne) {
  BoardRun& host = client();
  BoardRun& guest = client();
  tapRow(host, 3);
  ASSERT_TRUE(pumpUntil([&] { return lobby(host)->entering(); }));
  tapRow(guest, 3);
  // Waiting for 2 first gives the later wait for 1 its meaning; without it, that condition would
  // hold before the guest had ever been seen.
  ASSERT_TRUE(pumpUntil([&] { return lobby(host)->count() == 2; }));
  ASSERT_TRUE(engine::tapNode(guest.engine(), guest.named("lobbyClose")));
  ASSERT_TRUE(pumpUntil([&] { return lobby(host)->count() == 1; }));
  EXPECT_TRUE(lobby(host)->playerIDs().empty());
  EXPECT_FALSE(lobby(guest)->open());
  tapRow(guest, 3);
  // Read straight after the tap, before any frame is pumped, so it shows the lobby's fresh state:
  // one player and no IDs from the earlier visit.
  EXPECT_EQ(lobby(guest)->count(), 1);
  EXPECT_TRUE(lobby(guest)->playerIDs().empty());
}

TEST_F(Lobbies, MessagesOfItsOwnOrNamingAnotherClientChangeNothing) {
  BoardRun& host = client();
  tapRow(host, 2);
  ASSERT_TRUE(pumpUntil([&] { return lobby(host)->entering(); }));
  Lobby& l = *lobby(host);
  const std::string me = dynamic_cast<ChooseContainerScene*>(host.engine().scenes().find(scenes::choose_container))->ownerId();
  // The messages go straight into the listener, so their effect can be checked without pumping. In
  // turn: the client's own message come back, an acceptance and a room meant for another receiver,
  // a value that is not JSON, and an array where an object is expected.
  l.lobbyListener({{"action", "i_want_to_play"}, {"owner", me}});
  l.lobbyListener({{"action", "ok_you_in"}, {"owner", "someone"}, {"value", R"({"receiver":"another"})"}});
  l.lobbyListener({{"action", "go_to_room"}, {"owner", "someone"}, {"value", R"({"receiver":"another","room":"r"})"}});
  l.lobbyListener({{"action", "ok_you_in"}, {"owner", "someone"}, {"value", "{not json"}});
  l.lobbyListener(nlohmann::json::array({1, 2}));
  EXPECT_EQ(l.count(), 1);
  EXPECT_TRUE(l.entering());
  EXPECT_FALSE(l.participating());
  EXPECT_TRUE(host.gameEntries.params.empty());
}

// Anyone on the lobby channel can send a player to a room under any name: it is cut to a
// bidder name's bound, whole letters only.
TEST_F(Lobbies, TheNameARoomGivesThePlayerIsCutToTheBidderNamesBound) {
  BoardRun& guest = client();
  tapRow(guest, 1);
  const std::string me = dynamic_cast<ChooseContainerScene*>(guest.engine().scenes().find(scenes::choose_container))->ownerId();
  std::string longName, cut;
  // Each of these letters takes two bytes in UTF-8, so a cut that counted bytes would give a
  // shorter name than the expected one, or split a letter.
  for (int i = 0; i < 1000; ++i) longName += "Ж";
  for (int64_t i = 0; i < auction::kMaxBidderNameLength; ++i) cut += "Ж";
  const nlohmann::json value = {{"receiver", me}, {"room", "r"}, {"yourName", longName}};
  lobby(guest)->lobbyListener({{"action", "go_to_room"}, {"owner", "someone"}, {"value", value.dump()}});
  ASSERT_TRUE(pumpUntil([&] { return !guest.gameEntries.params.empty(); }));
  EXPECT_EQ(guest.gameEntries.params.front().str("yourName"), cut);
}

TEST_F(Lobbies, ARelayStreamWithoutLineBreaksNeitherStopsTheFramesNorFillsTheMemory) {
  // 48 MiB, well above the 32 MiB of growth allowed below, so a client that kept the whole flood
  // would fail the memory check.
  constexpr std::size_t kFlood = std::size_t{48} << 20;
  const std::string rival = R"({"action":"i_want_to_play","owner":"rival","timestamp":1})";
  // The flood is the inside of one JSON string in one frame, without a line break. The rival's
  // ordinary message follows in a frame of its own and must still be understood. The relay then
  // reads on until the host's answer has come, and being held keeps the flood out of the time
  // before the measurement.
  FloodRelay relay({.startAfter = "i_want_to_play",
                    .prefix = std::string(kRelvoxFrameStart) + R"({"p":")",
                    .bytes = kFlood,
                    .suffix = "\"}" + std::string(kRelvoxFrameEnd) + std::string(kRelvoxFrameStart) + rival +
                              std::string(kRelvoxFrameEnd),
                    .readUntil = "ok_you_in",
                    .held = true});
  BoardRun& host = client(relay.port());
  tapRow(host, 2);
  ASSERT_TRUE(lobby(host)->entering());
  // The screen's pictures decode on threads of their own; their memory is not the relay's.
  ASSERT_TRUE(testing_support::pollUntil([] {}, [&] {
    for (engine::Node* n : host.all([](const engine::Node& n) { return engine::imagePathOf(n) != nullptr; }))
      if (!host.engine().images().ready(*engine::imagePathOf(*n))) return false;
    return true;
  }));
  // Both measurements start before release(), so the frames and the memory of the entire flood
  // fall inside them.
  const uint64_t before = host.engine().frameCount();
  const auto growth = testing_support::peakGrowthMib([&] {
    relay.release();
    EXPECT_TRUE(pumpUntil([&] { return lobby(host)->count() == 2; }));
  });
  // If a frame takes at most kMaxReadPerPoll bytes, the flood needs at least this many frames;
  // fewer would mean that one frame had read more and held the game up.
  EXPECT_GE(host.engine().frameCount() - before, kFlood / Relvox::kMaxReadPerPoll);
  // Empty where the peak cannot be measured; the frame count and the rival's arrival are still
  // checked there.
  if (growth) {
    EXPECT_LT(*growth, 32) << "MiB";
  }
  // The relay's thread records the answer in its own time, so the test waits for it in real time
  // without moving the game.
  EXPECT_TRUE(testing_support::pollUntil([] {}, [&] { return relay.received().find("ok_you_in") != std::string::npos; }));
  EXPECT_EQ(lobby(host)->playerIDs(), std::vector<std::string>{"rival"});
}

TEST_F(Lobbies, WithoutARelayTheLobbyShowsTheServerUnavailableAloneAndTheEnergyStaysSpent) {
  BoardRun& lonely = client(1);  // nothing listens on port 1
  tapRow(lonely, 1);
  const Translation& t = lonely.game().translation();
  EXPECT_TRUE(lonely.run().findText(t["server_unavailable"]));
  // No search going on, nobody waiting and no auction to come: the message and the way out.
  for (const char* key : {"player_search", "auction_starts_soon"}) EXPECT_FALSE(lonely.run().findText(t[key])) << key;
  for (const char* picture : {"lupa-icon", "player-search-"}) EXPECT_FALSE(lonely.run().findImage(picture)) << picture;
  EXPECT_TRUE(lonely.run().findText(t["exit"]));
  EXPECT_EQ(lonely.stored("energy"), 90);
  // The failed connection must leave the lobby open but outside any row, and the close button has
  // to work all the same.
  EXPECT_FALSE(lobby(lonely)->entering());
  ASSERT_TRUE(engine::tapNode(lonely.engine(), lonely.named("lobbyClose")));
  EXPECT_FALSE(lobby(lonely)->open());
}

}  // namespace
}  // namespace vandrel::auction_test
