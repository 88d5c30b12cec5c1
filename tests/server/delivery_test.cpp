#include "shell/services/delivery.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/json/json.h"
#include "engine/net/curl_http_client.h"
#include "server_fixture.h"
#include "shell/services/player_name.h"
#include "support/net_wait.h"
#include "support/temp_dir.h"
#include "tests/shell/settings_fixture.h"

using namespace server_tests;
using testing_support::runProgram;
using testing_support::ServerProcess;

namespace {

struct Delivered {
  double energy = 0, coins = 0, reputation = 0;
  bool accepted = false;  // the game's own check takes it for this alias
};

Delivered readAsTheGame(const Reply& reply, const std::string& platform, const std::string& alias) {
  vandrel::BuildSettings build;
  vandrel::Integrity integrity(build, platform, "any-device");
  auto credit = vandrel::checkDeliveryReply(reply.body, integrity, alias);
  if (!credit) return {};
  return {credit->energy, credit->coins, credit->reputation, true};
}

std::string identity(const std::string& username) {
  return "&vk=0&gc=0&gp=0&username=" + encode(username);
}

class DeliveryTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::string db = dir.file("server.db");

  int credit(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"credit", "--db", db};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(VANDREL_SERVER_EXE, all).status;
  }
};

}  // namespace

TEST_F(DeliveryTest, QueuedCreditIsHandedOutOnceWithAnAcceptedHash) {
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  // Queued while the server runs, against the same database.
  ASSERT_EQ(credit({"--username", "Аноним", "--energy", "10", "--coins", "500", "--reputation", "-5"}), 0);

  Reply first = post(server.httpPort(), kDelivery, identity("Аноним"), "Brenvolt Network Agent/1.00");
  ASSERT_EQ(first.status, 200);
  Delivered got = readAsTheGame(first, "Linux", "Аноним");
  EXPECT_TRUE(got.accepted) << first.body;
  EXPECT_EQ(got.energy, 10);
  EXPECT_EQ(got.coins, 500);
  EXPECT_EQ(got.reputation, -5);
  // Bound to the alias: another player's game would not take it.
  EXPECT_FALSE(readAsTheGame(first, "Linux", "Anonimous").accepted);

  Reply second = post(server.httpPort(), kDelivery, identity("Аноним"));
  Delivered again = readAsTheGame(second, "Linux", "Аноним");
  EXPECT_TRUE(again.accepted) << second.body;
  EXPECT_EQ(again.energy + again.coins + again.reputation, 0);

  // The server never logs the hash it hands out.
  std::string hash = engine::parseJson(first.body)->at("hash");
  EXPECT_EQ(server.loggedSoFar().find(hash), std::string::npos);
}

TEST_F(DeliveryTest, CreditsArePerPlayerAndAddUp) {
  ASSERT_EQ(credit({"--username", "ann", "--coins", "100"}), 0);
  ASSERT_EQ(credit({"--username", "ann", "--energy", "3", "--coins", "50"}), 0);
  ASSERT_EQ(credit({"--username", "bob", "--energy", "7"}), 0);
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();

  Delivered ann = readAsTheGame(post(server.httpPort(), kDelivery, identity("ann")), "Linux", "ann");
  EXPECT_TRUE(ann.accepted);
  EXPECT_EQ(ann.energy, 3);
  EXPECT_EQ(ann.coins, 150);
  Delivered bob = readAsTheGame(post(server.httpPort(), kDelivery, identity("bob")), "Linux", "bob");
  EXPECT_TRUE(bob.accepted);
  EXPECT_EQ(bob.energy, 7);
  EXPECT_EQ(bob.coins, 0);
}

TEST_F(DeliveryTest, TheDigestFollowsThePlatformOption) {
  ASSERT_EQ(credit({"--username", "pc", "--energy", "1", "--coins", "2"}), 0);
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db, "--platform", "Win"});
  ASSERT_TRUE(server.ready()) << server.process().err();
  Reply reply = post(server.httpPort(), kDelivery, identity("pc"));
  EXPECT_TRUE(readAsTheGame(reply, "Win", "pc").accepted) << reply.body;
  EXPECT_FALSE(readAsTheGame(reply, "Linux", "pc").accepted);
}

TEST_F(DeliveryTest, BadRequestsAndBadCreditCommandsChangeNothing) {
  ASSERT_EQ(credit({"--username", "eve", "--coins", "9"}), 0);
  EXPECT_EQ(credit({"--coins", "9"}), 2);                          // no player
  EXPECT_EQ(credit({"--username", "eve", "--coins", "9.5"}), 2);   // not whole
  EXPECT_EQ(credit({"--username", "eve", "--coins"}), 2);          // no value
  EXPECT_EQ(credit({"--username", "eve", "--gold", "1"}), 2);      // unknown option
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();

  Reply noName = post(server.httpPort(), kDelivery, "&vk=0&gc=0&gp=0");
  EXPECT_EQ(noName.status, 400);
  Delivered eve = readAsTheGame(post(server.httpPort(), kDelivery, identity("eve")), "Linux", "eve");
  EXPECT_TRUE(eve.accepted);
  EXPECT_EQ(eve.coins, 9);  // only the one good command counted, and the bad post took nothing
}

TEST_F(DeliveryTest, TwoRequestsAtOnceShareOneCredit) {
  // The game can have two delivery requests out at once (start-up's and the sign-in's).
  ASSERT_EQ(credit({"--username", "twice", "--coins", "40"}), 0);
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  std::vector<Delivered> got(6);
  std::vector<std::thread> threads;
  for (auto& slot : got)
    threads.emplace_back([&, s = &slot] {
      *s = readAsTheGame(post(server.httpPort(), kDelivery, identity("twice")), "Linux", "twice");
    });
  for (auto& t : threads) t.join();
  double total = 0;
  for (const auto& d : got) {
    EXPECT_TRUE(d.accepted);
    total += d.coins;
  }
  EXPECT_EQ(total, 40);
}

// The game's own request for a player whose name was stored whole before names were cut as
// they arrive: it goes out cut, within the server's bound on a body, and the credit queued for
// that name arrives.
TEST_F(DeliveryTest, APlayerWithAHugeStoredNameStillGetsTheCredit) {
  std::string cut;
  for (int64_t i = 0; i < vandrel::kMaxUserNameLength; ++i) cut += "Ж";
  std::string stored = cut;
  for (int i = 0; i < 200000; ++i) stored += "ж";  // over a megabyte once percent-encoded
  ASSERT_EQ(credit({"--username", cut, "--coins", "500"}), 0);
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();

  vandrel::testing_shell::MemorySettings s("Linux");
  s.build.serverAddress = "http://127.0.0.1:" + std::to_string(server.httpPort());
  s.store->setSetting("username", stored);
  s.store->setSetting("alias", cut);
  s.store->setSetting("balance", 1000);
  engine::CurlHttpClient http;
  vandrel::Delivery delivery(http, s.build, *s.db, *s.store, s.integrity);
  delivery.post();
  ASSERT_TRUE(testing_support::pollUntil([&] { http.poll(); }, [&] { return http.inFlight() == 0; }));
  EXPECT_EQ(s.store->getSetting("balance"), vandrel::SettingValue(1500)) << server.loggedSoFar();
}
