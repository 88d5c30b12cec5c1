// The friends gateway and the operator's vk-friend command, over real sockets.
#include <gtest/gtest.h>

#include <regex>

#include "engine/json/json.h"
#include "server/friends_gateway.h"
#include "server_fixture.h"
#include "support/temp_dir.h"

using namespace server_tests;
using testing_support::runProgram;
using testing_support::ServerProcess;

namespace {

engine::Json json(const std::string& text) { return engine::parseJson(text).value_or(engine::Json()); }

class FriendsGatewayTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::string db = dir.file("server.db");

  std::string friendsOf(int port, int id) {
    return get(port, "/vk/api/method/friends.get?user_id=" + std::to_string(id) +
                         "&v=5.25&fields=nickname,domain,photo_100,id&order=hints")
        .body;
  }
  Reply show(int port, const std::string& action, const std::string& data) {
    return post(port, kFriends, "action=" + action + "&data=" + encode(data));
  }
  std::vector<long long> ids(const engine::Json& reply) {
    std::vector<long long> out;
    for (int i = 1; i <= reply.value("count", 0); ++i) out.push_back(reply["data"][std::to_string(i)]["id"]);
    return out;
  }
  int vkFriend(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"vk-friend", "--db", db};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(VANDREL_SERVER_EXE, all).status;
  }
};

}  // namespace

TEST_F(FriendsGatewayTest, PlayingFriendsWithDateAndRankAndTheOthersToInvite) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();
  const std::string data = friendsOf(port, 777);

  Reply playing = show(port, "showFriendsVK", data);
  ASSERT_EQ(playing.status, 200) << playing.body;
  engine::Json friends = json(playing.body);
  EXPECT_GE(friends["count"].get<int>(), 5);
  EXPECT_TRUE(std::regex_match(friends["server_date"].get<std::string>(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
  const engine::Json& one = friends["data"]["1"];
  EXPECT_EQ(one["id"], 1001);
  EXPECT_EQ(one["first_name"], "Анна");
  EXPECT_EQ(one["photo_100"], "http://127.0.0.1:" + std::to_string(port) + "/vk/photo_100?id=1001");
  EXPECT_EQ(friends["rank"]["1"], 14);

  engine::Json invite = json(show(port, "showInviteFriendsVK", data).body);
  EXPECT_EQ(friends["count"].get<int>() + invite["count"].get<int>(), 12);
  EXPECT_FALSE(invite.contains("server_date"));
  const std::vector<long long> toInvite = ids(invite);
  ASSERT_FALSE(toInvite.empty());

  // Once a friend signs in, they move from the invite list to the friends list.
  const long long joining = toInvite.front();
  EXPECT_EQ(post(port, kFriends, "action=updateLogin&type=vk&id=" + std::to_string(joining)).body, "ok");
  std::vector<long long> nowPlaying = ids(json(show(port, "showFriendsVK", data).body));
  EXPECT_NE(std::find(nowPlaying.begin(), nowPlaying.end(), joining), nowPlaying.end());
  EXPECT_EQ(json(show(port, "showInviteFriendsVK", data).body)["count"], invite["count"].get<int>() - 1);

  // A player not signed in sends friends.get's error reply: no friends, but the date.
  engine::Json none = json(show(port, "showFriendsVK", friendsOf(port, 0)).body);
  EXPECT_EQ(none["count"], 0);
  EXPECT_TRUE(none.contains("server_date"));
  EXPECT_EQ(post(port, kFriends, "action=updateLogin&type=vk&id=0").body, "ok");
}

TEST_F(FriendsGatewayTest, MalformedFieldsAreRefusedAndTheServerStaysUp) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();
  const struct {
    const char* body;
  } refused[] = {
      {"action=showFriendsVK"},                                  // no data
      {"action=showFriendsVK&data=%7Bbad"},                      // not JSON
      {"action=showFriendsVK&data=%5B1%2C2%5D"},                 // JSON, not an object
      {"action=showInviteFriendsVK&data=nil"},
      {"action=updateLogin&type=vk&id=abc"},
      {"action=updateLogin&type=vk&id=-5"},
      {"action=updateLogin&type=gc&id=5"},
      {"action=dropTables"},
      {""},
  };
  for (const auto& c : refused) {
    Reply r = post(port, kFriends, c.body);
    EXPECT_EQ(r.status, 400) << c.body;
    EXPECT_EQ(r.body.rfind("refused: ", 0), 0u) << c.body;
  }
  // Records of the wrong shape are skipped, not trusted.
  engine::Json odd = json(show(port, "showFriendsVK",
                               R"({"response":{"items":[{"id":"1002"},{"id":"x"},{"id":1.5},7,{"id":1005,"first_name":3}]}})")
                              .body);
  ASSERT_EQ(odd["count"], 2);
  EXPECT_EQ(odd["data"]["1"]["id"], 1002);
  EXPECT_EQ(odd["data"]["2"]["first_name"], "");
  EXPECT_EQ(post(port, kFriends, "action=updateLogin&type=vk&id=5").status, 200);
}

// One request looks up at most the friends a VK account can have, all in one query.
TEST_F(FriendsGatewayTest, ARequestOfMoreFriendsThanAnAccountHasIsRefused) {
  ServerProcess server(VANDREL_SERVER_EXE);
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();
  auto listing = [](std::size_t n) {
    engine::Json items = engine::Json::array();
    for (std::size_t i = 0; i < n; ++i) items.push_back({{"id", 100000 + i}});
    items[0]["id"] = 1001;  // seeded as playing, with 14 visits
    items[n - 1]["id"] = 1002;
    return engine::dumpJson(engine::Json{{"response", {{"count", n}, {"items", items}}}});
  };
  const Reply full = show(port, "showFriendsVK", listing(vandrel::server::kMaxFriendIds));
  ASSERT_EQ(full.status, 200) << full.body;
  EXPECT_EQ(ids(json(full.body)), (std::vector<long long>{1001, 1002}));
  EXPECT_EQ(json(full.body)["rank"]["1"], 14);
  const Reply over = show(port, "showInviteFriendsVK", listing(vandrel::server::kMaxFriendIds + 1));
  EXPECT_EQ(over.status, 400);
  EXPECT_EQ(over.body, "refused: data lists more than " + std::to_string(vandrel::server::kMaxFriendIds) + " friends");
  EXPECT_EQ(show(port, "showFriendsVK", listing(vandrel::server::kMaxFriendIds + 1)).status, 400);
}

TEST_F(FriendsGatewayTest, OperatorAddsUsersAndFriendships) {
  ASSERT_EQ(vkFriend({"--id", "2001", "--first-name", "Нина", "--last-name", "Ершова", "--friend-of", "777"}), 0);
  ASSERT_EQ(vkFriend({"--id", "2002", "--first-name", "Otto", "--last-name", "Berg", "--friend-of", "777",
                      "--plays", "yes"}),
            0);
  EXPECT_EQ(vkFriend({"--id", "2003", "--friend-of", "777"}), 1);  // new, without a name
  EXPECT_EQ(vkFriend({"--id", "2001", "--friend-of", "9999"}), 1);  // no such user
  EXPECT_EQ(vkFriend({"--id", "abc"}), 2);
  EXPECT_EQ(vkFriend({"--id", "2001", "--first-name", "Only"}), 2);
  EXPECT_EQ(vkFriend({"--id", "2001", "--plays", "maybe"}), 2);
  EXPECT_EQ(vkFriend({"--id", "777", "--friend-of", "777"}), 2);

  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();
  const std::string data = friendsOf(port, 777);
  EXPECT_EQ(json(data)["response"]["count"], 14);  // the seeded dozen and the two added
  std::vector<long long> playing = ids(json(show(port, "showFriendsVK", data).body));
  std::vector<long long> invite = ids(json(show(port, "showInviteFriendsVK", data).body));
  EXPECT_NE(std::find(playing.begin(), playing.end(), 2002), playing.end());
  EXPECT_NE(std::find(invite.begin(), invite.end(), 2001), invite.end());
  engine::Json nina = json(get(port, "/vk/api/method/users.get?user_ids=2001&v=5.25").body);
  EXPECT_EQ(nina["response"][0]["first_name"], "Нина");
}
