// The stand-in leaderboard gateway over real sockets: a fresh server's full tabs, pages of 20,
// the car change, and fields that are not what they should be.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "server_fixture.h"
#include "support/temp_dir.h"

using namespace server_tests;
using testing_support::ServerProcess;

namespace {

constexpr const char* kBoard = "/vorsk/gateway.php";

class LeaderboardGatewayTest : public ::testing::Test {
 protected:
  ServerProcess server{VANDREL_SERVER_EXE};

  Reply board(const std::string& body) { return post(server.httpPort(), kBoard, body); }
  // Expects status 200 but goes on after a failure. A body that is not JSON becomes a default
  // Json, so the caller's own checks decide.
  engine::Json json(const std::string& body) {
    Reply r = board(body);
    EXPECT_EQ(r.status, 200) << body << " -> " << r.body;
    auto j = engine::parseJson(r.body);
    return j ? *j : engine::Json();
  }
  engine::Json page(const std::string& type, const std::string& page) {
    // The page is encoded because tests pass texts with spaces and semicolons. The type is not, so
    // it must be a plain word.
    return json("action=getCustomLeaderBoardJSONLimit&type=" + type + "&page=" + encode(page));
  }
};

TEST_F(LeaderboardGatewayTest, FreshServerShowsFullTabsWithTheOwnRows) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  const engine::Json s = json("action=getFullLeaderBoardJSON&userid=0");
  EXPECT_EQ(s["type"], "summary");
  for (const char* tab : {"global", "weekly", "daily"}) {
    EXPECT_EQ(s["count"][tab], 20) << tab;
    ASSERT_TRUE(s[tab].is_object()) << tab;
    // The rows are an object keyed "1" to "20", not an array, so its size is checked apart from
    // the declared count.
    EXPECT_EQ(s[tab].size(), 20u) << tab;
    const engine::Json& first = s[tab]["1"];
    EXPECT_EQ(first["rank"], 1);
    for (const char* f : {"car", "level", "device", "name", "typerate", "wins"})
      EXPECT_TRUE(first.contains(f)) << tab << " " << f;
    // Ranked by the period's wins.
    EXPECT_GE(first["wins"].get<int>(), s[tab]["20"]["wins"].get<int>()) << tab;
    // The player's own row comes separately under user, since a rank past 20 puts it outside the
    // rows shown.
    const engine::Json& own = s["user"][tab];
    EXPECT_EQ(own["name"], "Player") << tab;
    EXPECT_GT(own["rank"].get<int>(), 20) << tab;
  }
  EXPECT_NE(s["daily"]["1"]["name"], s["global"]["1"]["name"]) << "each tab its own order";
  // An unknown or non-numeric user still gets the board with status 200, only without the user
  // part.
  EXPECT_FALSE(json("action=getFullLeaderBoardJSON&userid=999").contains("user"));
  EXPECT_FALSE(json("action=getFullLeaderBoardJSON&userid=x").contains("user"));
}

TEST_F(LeaderboardGatewayTest, PagesOfTwentyRowsPerTab) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  const engine::Json second = page("weekly", "2");
  EXPECT_EQ(second["type"], "weekly");
  EXPECT_EQ(second["count"], 20);
  // Rows come under global whatever the type, and their keys start at 1 on each page while the
  // rank runs on: row 1 of page 2 has rank 20 + 1 = 21.
  EXPECT_EQ(second["global"]["1"]["rank"], 21);
  EXPECT_EQ(second["global"]["20"]["rank"], 40);
  const engine::Json third = page("global", "3");
  EXPECT_GT(third["count"].get<int>(), 0);
  EXPECT_LT(third["count"].get<int>(), 20);
  EXPECT_EQ(third["global"]["1"]["rank"], 41);
}

TEST_F(LeaderboardGatewayTest, PageThatIsNoPageIsEmpty) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  // Page 4 lies just past the last one. The largest 64-bit value would overflow when multiplied by
  // the page size, the 20-digit one does not fit at all, and the text that begins with 1 must not
  // be read as page 1.
  for (const char* p : {"0", "-1", "4", "abc", "", "2.5", "9223372036854775807",
                        "99999999999999999999", "1; DROP TABLE leaderboard_players"}) {
    const engine::Json r = page("daily", p);
    EXPECT_EQ(r["type"], "daily") << p;
    EXPECT_EQ(r["count"], 0) << p;
    EXPECT_TRUE(r["global"].is_object() && r["global"].empty()) << p;
  }
  // A missing page gives an empty page like a bad one, whereas an unknown type is refused with
  // 400.
  EXPECT_EQ(json("action=getCustomLeaderBoardJSONLimit&type=daily")["count"], 0);
  EXPECT_EQ(board("action=getCustomLeaderBoardJSONLimit&type=monthly&page=1").status, 400);
  EXPECT_EQ(page("global", "1")["count"], 20) << "the table is still there";
}

TEST_F(LeaderboardGatewayTest, ChangeCarIsRecordedInTheRows) {
  ASSERT_TRUE(server.ready()) << server.process().err();
  EXPECT_EQ(board("action=changeCar&car=7&userid=0").body, "ok");
  const engine::Json s = json("action=getFullLeaderBoardJSON&userid=0");
  // One change must show in all three tabs.
  for (const char* tab : {"global", "weekly", "daily"}) EXPECT_EQ(s["user"][tab]["car"], 7) << tab;
  // A well-formed request for an unknown user is answered with refused, while missing or bad
  // fields get status 400. Cars 0 and 17 are both out of range.
  EXPECT_EQ(board("action=changeCar&car=7&userid=4040").body, "refused");
  for (const char* bad : {"car=0&userid=0", "car=17&userid=0", "car=x&userid=0", "car=3", "userid=0"})
    EXPECT_EQ(board(std::string("action=changeCar&") + bad).status, 400) << bad;
  // None of the refused changes may have touched the car set at the start.
  EXPECT_EQ(json("action=getFullLeaderBoardJSON&userid=0")["user"]["global"]["car"], 7);
  EXPECT_EQ(board("action=nothing").status, 400);
}

TEST_F(LeaderboardGatewayTest, CarChoiceOutlivesARestartOnTheSameDatabase) {
  // Declared before both servers, so it is destroyed after them. The fixture's own server also
  // runs during this test but takes no part in it.
  testing_support::TempDir dir;
  const std::string db = dir.file("server.db");
  {
    // Lives only in this block, so it is gone before the second server opens the same database.
    ServerProcess first(VANDREL_SERVER_EXE, {"--db", db});
    ASSERT_TRUE(first.ready()) << first.process().err();
    EXPECT_EQ(post(first.httpPort(), kBoard, "action=changeCar&car=12&userid=0").body, "ok");
  }
  ServerProcess second(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(second.ready()) << second.process().err();
  auto s = engine::parseJson(post(second.httpPort(), kBoard, "action=getFullLeaderBoardJSON&userid=0").body);
  ASSERT_TRUE(s);
  EXPECT_EQ((*s)["user"]["global"]["car"], 12);
  EXPECT_EQ((*s)["count"]["global"], 20) << "seeded once, not again";
  auto third = engine::parseJson(
      post(second.httpPort(), kBoard, "action=getCustomLeaderBoardJSONLimit&type=global&page=3").body);
  ASSERT_TRUE(third);
  // Pages of 20, 20 and 10 make 50 rows. The first page is full either way, so it is this last
  // page that would grow if a restart added the rows again.
  EXPECT_EQ((*third)["count"], 10);
}

}  // namespace
