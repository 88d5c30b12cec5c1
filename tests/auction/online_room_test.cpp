// Online auctions end to end: two and three games in one process meet in the lobby of the real
// stand-in server, enter one room, bid against each other through its gateway and relay, and
// the gateway confirms one winner.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auction/choose_container_scene.h"
#include "auction/ebay_network_module.h"
#include "auction/lobby.h"
#include "auction/game_scene.h"
#include "support/net_wait.h"
#include "support/relay_peer.h"
#include "support/server_process.h"
#include "support/temp_dir.h"
#include "tests/auction/board_fixture.h"

namespace vandrel::auction_test {
namespace {

using auction::EbayNetworkModule;
using auction::GameScene;

constexpr int kOnlineCity = 5;  // rows need 2, 3 and 4 players

struct ServerRoom {
  int64_t topBid = -1;
  int64_t won = -1;
};

class OnlineRooms : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.ready()); }

  // A game on the board of the online city, playing the real game scene.
  BoardRun& client() {
    testing_support::GameOptions o;
    o.serverAddress = "http://127.0.0.1:" + std::to_string(server_.httpPort());
    o.realNetwork = true;
    o.relayPort = server_.relayPort();
    clients_.push_back(std::make_unique<BoardRun>(o, false));
    BoardRun& c = *clients_.back();
    c.advance(37 * static_cast<int64_t>(clients_.size()));
    c.openBoard(kOnlineCity);
    return c;
  }
  static void tapRow(BoardRun& c, int number) { c.tapRow(c.rows().at(static_cast<size_t>(number - 1))); }

  static GameScene* scene(BoardRun& c) {
    return dynamic_cast<GameScene*>(c.engine().scenes().find(scenes::game));
  }
  static EbayNetworkModule* module(BoardRun& c) {
    GameScene* s = scene(c);
    return s ? dynamic_cast<EbayNetworkModule*>(s->auctionEngine()) : nullptr;
  }
  static bool inTheAuction(BoardRun& c) {
    GameScene* s = scene(c);
    return s && s->auctionStarted() && module(c)->inRoom();
  }
  static size_t bids(BoardRun& c) { return module(c)->book().bids().size(); }

  // Frames at the present moment for every game until done holds: the network moves on, game
  // time does not (bounded in real time).
  bool settle(const std::function<bool()>& done) {
    return testing_support::pollUntil(
        [&] {
          for (auto& c : clients_) c->engine().frame();
        },
        done, std::chrono::seconds(10));
  }
  // Game time for every game, a frame at a time, with the network answering in between.
  void advanceAll(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 17)
      for (auto& c : clients_) c->advance(17);
  }
  // All meet in the row and enter one room.
  void meet(int row) {
    tapRow(*clients_[0], row);
    ASSERT_TRUE(settle([&] {
      auto* board = dynamic_cast<auction::ChooseContainerScene*>(clients_[0]->engine().scenes().find(scenes::choose_container));
      return board && board->lobby() && board->lobby()->entering();
    }));
    for (size_t i = 1; i < clients_.size(); ++i) tapRow(*clients_[i], row);
    ASSERT_TRUE(settle([&] {
      for (auto& c : clients_)
        if (!inTheAuction(*c)) return false;
      return true;
    }));
    // A game in the room has sent its subscription, but the relay takes it only when it reads
    // it, and a busy relay may first pass on a notice sent after it, which that game then never
    // hears. A peer that subscribes now and hears its own marker back shows that the relay has
    // read every game's subscription: it reads connections in the order their bytes came.
    testing_support::RelayPeer peer(server_.relayPort());
    ASSERT_TRUE(peer.subscribe(roomKey(module(*clients_[0])->roomID)));
  }
  void raise(BoardRun& c) { ASSERT_TRUE(engine::tapNode(c.engine(), c.named("raiseButton"))); }
  // Every game's list holds n bids.
  bool everyoneHas(size_t n) {
    return settle([&] {
      for (auto& c : clients_)
        if (bids(*c) != n) return false;
      return true;
    });
  }
  // Runs game time until every game has ended and the win claim, if any, was answered.
  bool playToTheEnd() {
    for (int round = 0; round < 40; ++round) {
      advanceAll(500);
      bool ended = true;
      for (auto& c : clients_) ended = ended && !module(*c)->book().running();
      if (ended) break;
    }
    return settle([&] {
      for (auto& c : clients_) {
        if (module(*c)->book().running()) return false;
        if (c->stored("wins") + c->stored("lost_games") != 1) return false;
      }
      return true;
    });
  }
  // The first row the query gives for the room id in the server's database.
  void readRoom(const char* sql, int64_t id, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, id);
        if (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
      }
    }
    sqlite3_close(db);
  }
  ServerRoom serverRoom(int64_t id) {
    ServerRoom r;
    readRoom("SELECT top_bid, won FROM rooms WHERE id = ?", id,
             [&](sqlite3_stmt* st) { r = {sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)}; });
    return r;
  }
  std::string roomKey(int64_t id) {
    std::string key;
    readRoom("SELECT room_key FROM rooms WHERE id = ?", id,
             [&](sqlite3_stmt* st) { key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
    return key;
  }

  testing_support::TempDir dir_;
  std::string dbPath_ = dir_.path() + "/server.db";
  testing_support::ServerProcess server_{VANDREL_SERVER_EXE, {"--db", dbPath_}};
  std::vector<std::unique_ptr<BoardRun>> clients_;
};

TEST_F(OnlineRooms, TwoPlayersBidAgainstEachOtherAndTheGatewayConfirmsOneWinner) {
  BoardRun& host = client();
  BoardRun& guest = client();
  meet(1);
  EbayNetworkModule& h = *module(host);
  EbayNetworkModule& g = *module(guest);
  EXPECT_EQ(h.roomID, g.roomID);
  EXPECT_GT(h.roomID, 0);
  EXPECT_EQ(h.playerName(), "Player 1");
  EXPECT_EQ(g.playerName(), "Player 2");
  EXPECT_NE(h.ownerId(), g.ownerId());

  raise(host);
  ASSERT_TRUE(everyoneHas(1));
  EXPECT_EQ(g.book().top()->name, "Player 1");

  raise(guest);
  ASSERT_TRUE(everyoneHas(2));
  raise(host);
  ASSERT_TRUE(everyoneHas(3));
  EXPECT_EQ(h.book().top()->value, 30);
  EXPECT_EQ(g.book().top()->value, 30);

  ASSERT_TRUE(playToTheEnd());
  // The relay echoed every notice to its sender too; none was appended twice.
  EXPECT_EQ(bids(host), 3u);
  EXPECT_EQ(bids(guest), 3u);
  EXPECT_EQ(host.stored("wins"), 1);
  EXPECT_EQ(host.stored("lost_games"), 0);
  EXPECT_EQ(guest.stored("wins"), 0);
  EXPECT_EQ(guest.stored("lost_games"), 1);
  EXPECT_EQ(h.confirmedWin(), 30);
  EXPECT_FALSE(g.confirmedWin());
  EXPECT_TRUE(host.run().findText("CONGRATULATIONS!"));
  EXPECT_TRUE(guest.run().findText("WINNER"));
  const ServerRoom room = serverRoom(h.roomID);
  EXPECT_EQ(room.topBid, 30);
  EXPECT_EQ(room.won, 1);
}

TEST_F(OnlineRooms, ThreePlayersShareOneRoomAndTheLastBidderWins) {
  BoardRun& a = client();
  BoardRun& b = client();
  BoardRun& c = client();
  meet(2);
  EXPECT_EQ(module(a)->roomID, module(b)->roomID);
  EXPECT_EQ(module(a)->roomID, module(c)->roomID);
  EXPECT_EQ(module(a)->playerName(), "Player 1");
  std::vector<std::string> guests = {module(b)->playerName(), module(c)->playerName()};
  std::sort(guests.begin(), guests.end());
  EXPECT_EQ(guests, (std::vector<std::string>{"Player 2", "Player 3"}));

  raise(b);
  ASSERT_TRUE(everyoneHas(1));
  raise(c);
  ASSERT_TRUE(everyoneHas(2));
  EXPECT_EQ(module(a)->book().top()->name, module(c)->playerName());

  ASSERT_TRUE(playToTheEnd());
  EXPECT_EQ(c.stored("wins"), 1);
  EXPECT_EQ(a.stored("lost_games"), 1);
  EXPECT_EQ(b.stored("lost_games"), 1);
  EXPECT_EQ(a.stored("wins") + b.stored("wins"), 0);
  const ServerRoom room = serverRoom(module(c)->roomID);
  EXPECT_EQ(room.topBid, 20);
  EXPECT_EQ(room.won, 1);
}

TEST_F(OnlineRooms, OfTwoRaisesAskedAtOnceTheGatewayTakesOne) {
  BoardRun& host = client();
  BoardRun& guest = client();
  meet(1);
  // Both ask for the first bid before either reply: one is accepted, the other refused, and
  // both lists end with the one accepted bid.
  raise(host);
  raise(guest);
  ASSERT_TRUE(settle([&] {
    return host.game().platform().inFlight() == 0 && guest.game().platform().inFlight() == 0 && bids(host) == 1 &&
           bids(guest) == 1;
  }));
  EXPECT_EQ(module(host)->book().top()->name, module(guest)->book().top()->name);
  EXPECT_EQ(module(host)->book().top()->value, 10);
  EXPECT_EQ(host.consoleLines("was not accepted") + guest.consoleLines("was not accepted"), 1);
}

}  // namespace
}  // namespace vandrel::auction_test
