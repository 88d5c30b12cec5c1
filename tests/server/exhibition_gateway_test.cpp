#include <gtest/gtest.h>

#include <cstdio>

#include "engine/json/json.h"
#include "server/database.h"
#include "server/exhibition_entry.h"
#include "server/exhibition_gateway.h"
#include "server/exhibition_store.h"
#include "server/form.h"
#include "server/log.h"
#include "server_fixture.h"

using namespace vandrel::server;
using server_tests::encode;
using Json = nlohmann::json;

namespace {

constexpr std::int64_t kLength = 600;

// The gateway in-process on a clock the test moves, so an exhibition ends when the test says.
class ExhibitionStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    db_ = Database::open(":memory:", log_, error);
    ASSERT_TRUE(db_) << error;
    store_ = std::make_unique<ExhibitionStore>(*db_, kLength, [this] { return now_; });
    ASSERT_TRUE(store_->ready());
    gateway_ = std::make_unique<ExhibitionGateway>(*store_);
  }

  GatewayReply post(const std::string& body) { return gateway_->handle(Form::parse(body)); }
  static std::string who(const std::string& vk, const std::string& name = "Ann") {
    return "&vk=" + vk + "&gc=0&gp=0&username=" + encode(name);
  }
  Json info(const std::string& vk = "0") { return Json::parse(post("action=info" + who(vk)).body); }

  // Four items of the dictionary, each record as the game sends it.
  static std::string entry(const std::string& vk, std::int64_t exhibition, const std::string& name = "Ann") {
    Json shortList = Json::array(), records = Json::array();
    for (std::int64_t id : {259, 255, 258, 271}) {
      shortList.push_back({id, 6});
      records.push_back({{"id", id + 1000}, {"name", "x"}, {"category", 3}, {"durability", 6}, {"item_id", id}});
    }
    return "action=submit_collection" + who(vk, name) + "&collection_short=" + encode(shortList.dump()) +
           "&collection=" + encode(records.dump()) + "&exhibition_id=" + std::to_string(exhibition);
  }
  GatewayReply vote(const std::string& vk, std::int64_t exhibition, std::int64_t index, std::int64_t collection) {
    return post("action=sendVote&exhibition_id=" + std::to_string(exhibition) + "&collection_index=" +
                std::to_string(index) + "&collection_id=" + std::to_string(collection) + who(vk));
  }
  Json redeem(const std::string& vk) { return Json::parse(post("action=requestRedeem" + who(vk)).body); }
  static Json last(const Json& info) { return info["participants"].back(); }

  std::int64_t now_ = 1'800'000'000;
  Log log_{stderr};
  std::unique_ptr<Database> db_;
  std::unique_ptr<ExhibitionStore> store_;
  std::unique_ptr<ExhibitionGateway> gateway_;
};

TEST_F(ExhibitionStandIn, AFreshServerRunsASeededExhibitionThatAnyoneMayLookAt) {
  const Json i = info();
  EXPECT_EQ(i["id"], 2);
  EXPECT_EQ(i["time_left"], kLength);
  EXPECT_EQ(i["last_winner"], "Marta");
  ASSERT_EQ(i["participants"].size(), 4u);
  EXPECT_EQ(i["participants"][0][0], "Oleg");
  EXPECT_EQ(i["participants"][0][2].size(), 4u);
  EXPECT_EQ(i["top5"][0], "Oleg");
  EXPECT_EQ(i["is_participant"], 0);
  EXPECT_FALSE(i.contains("wincount")) << "only a player with an identity has wins";
  EXPECT_EQ(info("777")["wincount"], 0);
  now_ += 100;
  EXPECT_EQ(info()["time_left"], kLength - 100);
}

TEST_F(ExhibitionStandIn, OneEntryPerPlayerPerExhibition) {
  EXPECT_EQ(post(entry("777", 2)).body, "ok");
  EXPECT_EQ(post(entry("777", 2)).body, "refused: already entered");
  EXPECT_EQ(post(entry("778", 2, "Bo")).body, "ok");
  EXPECT_EQ(info("777")["is_participant"], 1);
  EXPECT_EQ(info("779")["is_participant"], 0);
  EXPECT_EQ(info()["participants"].size(), 6u);
  EXPECT_EQ(last(info())[0], "Bo");
  EXPECT_EQ(post(entry("779", 1)).body, "refused: not the running exhibition");

  now_ += kLength;
  EXPECT_EQ(info("777")["is_participant"], 0) << "a new exhibition";
  EXPECT_EQ(post(entry("777", 3)).body, "ok");
}

TEST_F(ExhibitionStandIn, OneVotePerVoterPerEntry) {
  EXPECT_EQ(Json::parse(vote("777", 2, 2, 3).body), (Json{{"result", "ok"}, {"collection_index", 2}}));
  EXPECT_EQ(Json::parse(vote("777", 2, 2, 3).body)["result"], "refused");
  EXPECT_EQ(Json::parse(vote("777", 2, 3, 4).body)["result"], "ok") << "another entry";
  EXPECT_EQ(Json::parse(vote("778", 2, 2, 3).body)["result"], "ok") << "another voter";
  const Json mine = info("777");
  EXPECT_EQ(mine["participants"][1][3], 1);
  EXPECT_EQ(mine["participants"][0][3], 0);
  EXPECT_EQ(info("780")["participants"][1][3], 0);
  // Lina had 2 votes and now has 4: the same as Oleg, who entered first.
  EXPECT_EQ(mine["participants"][1][5], 2);
}

TEST_F(ExhibitionStandIn, TheEntryWithTheMostVotesWinsAtTheEndAndTakesThePrizeOnce) {
  ASSERT_EQ(post(entry("777", 2, "Ann")).body, "ok");
  ASSERT_EQ(post(entry("778", 2, "Bo")).body, "ok");
  const Json before = info();
  const std::int64_t ann = before["participants"][4][1], bo = before["participants"][5][1];
  for (const char* voter : {"1", "2", "3", "4", "5"}) ASSERT_EQ(Json::parse(vote(voter, 2, 6, bo).body)["result"], "ok");
  ASSERT_EQ(Json::parse(vote("6", 2, 5, ann).body)["result"], "ok");
  EXPECT_EQ(info("778")["redeem_available"], 0) << "not before the end";
  EXPECT_EQ(redeem("778")["result"], "refused");

  now_ += kLength;
  const Json winner = info("778");
  EXPECT_EQ(winner["id"], 3);
  EXPECT_EQ(winner["last_winner"], "Bo");
  EXPECT_EQ(winner["is_winner"], 1);
  EXPECT_EQ(winner["redeem_available"], 1);
  EXPECT_EQ(winner["wincount"], 1);
  const Json other = info("777");
  EXPECT_EQ(other["is_winner"], 0);
  EXPECT_EQ(other["redeem_available"], 1);

  const Json prize = redeem("778");
  EXPECT_EQ(prize["result"], "ok");
  EXPECT_EQ(prize["energy"], ExhibitionStore::kPrizeEnergy);
  EXPECT_EQ(prize["reputation"], ExhibitionStore::kPrizeReputation);
  EXPECT_EQ(prize["trophy"], 2);
  const Json items = Json::parse(prize["items"].get<std::string>());
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]["id"], 259) << "a stored item carries its dictionary id";
  EXPECT_EQ(items[0]["item_id"], 259);
  EXPECT_EQ(items[0]["category"], 3);
  EXPECT_EQ(redeem("778")["result"], "refused");
  EXPECT_EQ(info("778")["redeem_available"], 0);

  const Json back = redeem("777");
  EXPECT_EQ(back["result"], "ok");
  EXPECT_EQ(back["energy"], 0);
  EXPECT_EQ(back["trophy"], 0);
  EXPECT_EQ(Json::parse(back["items"].get<std::string>()).size(), 4u);
  EXPECT_EQ(redeem("777")["result"], "refused") << "an entry goes back once";
}

TEST_F(ExhibitionStandIn, WithoutAVoteNobodyWinsAndTheLastWinnerStays) {
  ASSERT_EQ(post(entry("777", 2)).body, "ok");
  db_->exec("DELETE FROM exhibition_votes");  // the seeded ones too
  now_ += 5 * kLength;  // the server was stopped for a while: the next one starts now
  const Json i = info("777");
  EXPECT_EQ(i["id"], 3);
  EXPECT_EQ(i["time_left"], kLength);
  EXPECT_EQ(i["last_winner"], "Marta");
  EXPECT_EQ(i["is_winner"], 0);
  EXPECT_EQ(i["redeem_available"], 1);
}

TEST_F(ExhibitionStandIn, MalformedFieldsAreRefusedAndChangeNothing) {
  const std::string okShort = encode("[[259,6],[255,6],[258,6],[271,6]]");
  auto withFields = [&](const std::string& shortList, const std::string& records, const std::string& id = "2") {
    return "action=submit_collection" + who("777") + "&collection_short=" + shortList + "&collection=" + records +
           "&exhibition_id=" + id;
  };
  auto records = [&](std::initializer_list<const char*> ids) {
    std::string out;
    for (const char* id : ids) out += std::string(out.empty() ? "" : ",") + R"({"category":3,"item_id":)" + id + "}";
    return encode("[" + out + "]");
  };
  const std::string good = records({"259", "255", "258", "271"});
  const std::vector<std::string> bad = {
      withFields(okShort, encode("[{\"category\":3,")),
      withFields(okShort, records({"259", "255", "258"})),
      withFields(okShort, records({"259", "255", "258", "\"271\""})),
      withFields(okShort, records({"259", "255", "258", "272"})),
      withFields(encode("[[259,6],[255,6],[258,6],[271,11]]"), good),
      withFields(encode("[[259,6],[255,6],[258,6]]"), good),
      withFields(encode("{}"), good),
      withFields(okShort, good, "two"),
      withFields(okShort, good, ""),
      "action=submit_collection&vk=0&gc=0&gp=0&username=x&collection_short=" + okShort + "&collection=" + good +
          "&exhibition_id=2",
      "action=sendVote&exhibition_id=2&collection_index=1.5&collection_id=2" + who("777"),
      "action=sendVote&exhibition_id=2&collection_index=99&collection_id=2" + who("777"),
      "action=sendVote&exhibition_id=2&collection_index=0&collection_id=2" + who("777"),
      "action=sendVote&exhibition_id=2&collection_index=1&collection_id=3" + who("777"),
      "action=sendVote&exhibition_id=9&collection_index=1&collection_id=2" + who("777"),
      "action=requestRedeem&vk=0&gc=0&gp=0",
      "action=dropTables" + who("777"),
      "vk=777",
  };
  const std::string before = post("action=info" + who("777")).body;
  for (const std::string& body : bad) {
    const GatewayReply r = post(body);
    EXPECT_NE(r.body, "ok") << body;
    EXPECT_EQ(r.body.find("\"result\":\"ok\""), std::string::npos) << body;
  }
  EXPECT_EQ(post("action=info" + who("777")).body, before);
  EXPECT_EQ(post(withFields(okShort, good)).body, "ok") << "the same entry, well formed";
}

// A record keeps the fields an item has and nothing else: what the prize
// hands back is an item of the game.
TEST_F(ExhibitionStandIn, AnEntrysRecordsKeepOnlyTheFieldsAnItemHas) {
  Json shortList = Json::array(), records = Json::array();
  for (std::int64_t id : {259, 255, 258, 271}) {
    shortList.push_back({id, 6});
    records.push_back({{"id", 5},
                       {"name", "Стул"},
                       {"price", 51},
                       {"attach", Json::array({{{"price", 1e300}}})},
                       {"durability", 6},
                       {"extra", std::string(1000, 'x')},
                       {"category", 3},
                       {"item_id", id},
                       {"position", "11"}});
  }
  ASSERT_EQ(post("action=submit_collection" + who("777") + "&collection_short=" + encode(shortList.dump()) +
                 "&collection=" + encode(records.dump()) + "&exhibition_id=2")
                .body,
            "ok");
  now_ += kLength;
  const Json items = Json::parse(redeem("777")["items"].get<std::string>());
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0],
            Json::parse(R"({"id":259,"name":"Стул","price":51,"durability":6,"category":3,"item_id":259,"position":"11"})"));
}

TEST_F(ExhibitionStandIn, AFullExhibitionTakesNoMoreEntries) {
  const std::vector<ShownItem> items = {{259, 6}, {255, 6}, {258, 6}, {271, 6}};
  std::string why;
  for (std::int64_t n = static_cast<std::int64_t>(info()["participants"].size()); n < ExhibitionStore::kMaxEntries;
       ++n)
    ASSERT_EQ(store_->enter("vk:" + std::to_string(10000 + n), "P", 2, items, "[]", why), ExhibitionStore::Result::Ok);
  EXPECT_EQ(post(entry("777", 2)).body, "refused: the exhibition is full");
  EXPECT_EQ(info("777")["participants"].size(), static_cast<std::size_t>(ExhibitionStore::kMaxEntries));
  EXPECT_EQ(info("777")["is_participant"], 0);
}

// The stand-in itself, over its sockets, as the game and anyone else reach it.
class ExhibitionProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.ready()) << server_.process().err(); }
  server_tests::Reply post(const std::string& body) {
    return server_tests::post(server_.httpPort(), "/brimvault/gateway_exhibition.php", body,
                              "Brenvolt Network Agent/1.00");
  }
  static std::string who(const std::string& vk, const std::string& name = "Ann") {
    return "&vk=" + vk + "&gc=0&gp=0&username=" + encode(name);
  }
  static std::string entryWith(const std::string& vk, const Json& records, const std::string& name = "Ann") {
    Json shortList = Json::array();
    for (const Json& r : records) shortList.push_back({r.value("item_id", 0), 6});
    return "action=submit_collection" + who(vk, name) + "&collection_short=" + encode(shortList.dump()) +
           "&collection=" + encode(records.dump()) + "&exhibition_id=2";
  }
  static Json records() {
    Json out = Json::array();
    for (std::int64_t id : {259, 255, 258, 271})
      out.push_back({{"id", id + 1000}, {"name", "x"}, {"price", 51}, {"category", 3}, {"durability", 6}, {"item_id", id}});
    return out;
  }
  std::string info() { return post("action=info" + who("0")).body; }
  // The info but for its countdown, which the real server's clock moves between two asks.
  Json infoWithoutTime() {
    Json i = Json::parse(info());
    i.erase("time_left");
    return i;
  }

  testing_support::ServerProcess server_{VANDREL_SERVER_EXE};
};

TEST_F(ExhibitionProcessTest, LongNamesAreCutSoThatTheInfoReplyStaysWithinTheGamesBound) {
  const std::string huge(900'000, 'a');
  for (const char* vk : {"801", "802", "803"}) ASSERT_EQ(post(entryWith(vk, records(), huge)).body, "ok");
  const std::string reply = info();
  EXPECT_LT(reply.size(), engine::kMaxReplyBytes);
  EXPECT_LT(reply.size(), 100'000u);
  const Json i = Json::parse(reply);
  EXPECT_EQ(i["participants"].back()[0], std::string(kMaxEntryNameLength, 'a'));
}

TEST_F(ExhibitionProcessTest, MadeUpItemRecordsAreRefusedAndChangeNothing) {
  const Json before = infoWithoutTime();
  struct Case {
    const char* field;
    Json value;
  };
  const Case cases[] = {
      {"price", 1e300},        {"price", 1'000'001},      {"price", -1},     {"price", 51.5},
      {"price", "51"},         {"durability", 11},        {"durability", 7}, {"w", 9},
      {"quality", -1},         {"item_amount", 1e9},      {"category", 1e4}, {"name", std::string(129, 'n')},
      {"name", 7},             {"imageFile", Json::array()}, {"item_id", 2'000'000},
  };
  for (const Case& c : cases) {
    Json r = records();
    r[3][c.field] = c.value;
    const auto reply = post(entryWith("777", r));
    EXPECT_EQ(reply.status, 400) << c.field << " " << c.value;
    EXPECT_EQ(reply.body.rfind("refused: ", 0), 0u) << c.field << " " << c.value;
  }
  EXPECT_EQ(infoWithoutTime(), before);
  Json longest = records();
  longest[0]["name"] = std::string(kMaxRecordTextLength, 'n');
  EXPECT_EQ(post(entryWith("777", longest)).body, "ok") << "the same entry, well formed";
}

TEST_F(ExhibitionProcessTest, AVoteForOnesOwnEntryIsRefused) {
  ASSERT_EQ(post(entryWith("777", records())).body, "ok");
  const Json mine = Json::parse(info()).at("participants").back();
  const std::int64_t id = mine[1], index = static_cast<std::int64_t>(Json::parse(info())["participants"].size());
  auto vote = [&](const std::string& vk) {
    return Json::parse(post("action=sendVote&exhibition_id=2&collection_index=" + std::to_string(index) +
                            "&collection_id=" + std::to_string(id) + who(vk))
                           .body);
  };
  const Json own = vote("777");
  EXPECT_EQ(own["result"], "refused");
  EXPECT_EQ(own["reason"], "one's own entry");
  EXPECT_EQ(Json::parse(info())["participants"].back()[5], index) << "still last, without a vote";
  EXPECT_EQ(vote("778")["result"], "ok") << "anyone else may";
}

TEST(ExhibitionProcess, TheServerRunsExhibitionsOfTheLengthItIsGiven) {
  testing_support::ServerProcess server(VANDREL_SERVER_EXE, {"--exhibition-seconds", "30"});
  ASSERT_TRUE(server.ready()) << server.process().err();
  const auto reply = server_tests::post(server.httpPort(), "/brimvault/gateway_exhibition.php",
                                        "action=info&vk=0&gc=0&gp=0&username=x", "Brenvolt Network Agent/1.00");
  ASSERT_EQ(reply.status, 200);
  const Json i = Json::parse(reply.body);
  EXPECT_LE(i["time_left"].get<int>(), 30);
  EXPECT_GT(i["time_left"].get<int>(), 20);
  EXPECT_EQ(server_tests::post(server.httpPort(), "/brimvault/gateway_exhibition.php",
                               "action=requestRedeem&vk=0&gc=0&gp=0&username=x")
                .status,
            400);
}

}  // namespace
