// The leaderboard scene `stats`, entered by name, against recorded replies of the gateway.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "legacy/rating_rows.h"
#include "shell/services/item_value.h"
#include "shell/services/timer_list.h"
#include "support/nested_json.h"
#include "tests/legacy/legacy_fixture.h"

namespace vandrel::legacy {
namespace {

using engine::Json;

// The row carries no rank. A test that needs one adds it through ranked or the firstRank of rows,
// and otherwise the row's key gives its place.
Json row(const std::string& name, int car = 1, int level = 3, int device = 2) {
  return {{"car", car}, {"level", level}, {"device", device}, {"name", name},
          {"typerate", 200}, {"wins", 9}};
}
Json ranked(Json r, int rank) {
  r["rank"] = rank;
  return r;
}
// n rows keyed "1" to n, named after the tab.
Json rows(const std::string& tab, int n, int firstRank = 0) {
  // Starting from an object makes n = 0 give an empty object instead of null.
  Json out = Json::object();
  for (int i = 1; i <= n; ++i) {
    Json r = row(tab + std::to_string(i));
    // With firstRank 21 and n 20 the keys still run from 1 to 20 but the ranks from 21 to 40, as
    // on a second page. A firstRank of 0 leaves the rank out.
    if (firstRank) r["rank"] = firstRank + i - 1;
    out[std::to_string(i)] = r;
  }
  return out;
}
// The shape of the first reply: one set of rows for each tab, under the tab's own name. Replies to
// LOAD MORE are shaped differently and are built in the tests that need them.
Json summary(int daily, int weekly, int global) {
  return {{"type", "summary"},
          {"count", {{"daily", daily}, {"weekly", weekly}, {"global", global}}},
          {"daily", rows("d", daily)},
          {"weekly", rows("w", weekly)},
          {"global", rows("g", global)}};
}

class StatsSceneTest : public LegacyFixture {
 protected:
  // The base fixture has to be set up first, since store and now work on the game it prepares.
  void SetUp() override {
    LegacyFixture::SetUp();
    store("subversion", now() - 100);
  }
  // Checking for exactly one request makes the summary request number 0, so the tests can answer
  // it with answer(0, ...) and count later requests from 1.
  void enterStats() {
    enter("stats");
    ASSERT_EQ(current(), "stats");
    ASSERT_EQ(posts(), 1u);
  }
  // Null both when nothing has that name and when the node is not a group; holdsText accepts such
  // a null.
  engine::Group* layer(const std::string& name) {
    return dynamic_cast<engine::Group*>(named(name));
  }
  // The row drawn at a place in a tab's list, or null.
  engine::Group* listRow(const std::string& tab, int place) {
    engine::Group* list = layer("list-" + tab);
    if (!list) return nullptr;
    // Rows are looked up by name, not by their position among the children, so the order in which
    // they were added does not matter.
    for (size_t i = 0; i < list->numChildren(); ++i)
      if (list->child(i)->name == "row-" + std::to_string(place))
        return dynamic_cast<engine::Group*>(list->child(i));
    return nullptr;
  }
  // A missing list counts as 0, just like an empty one.
  size_t listRows(const std::string& tab) {
    engine::Group* list = layer("list-" + tab);
    return list ? list->numChildren() : 0;
  }
  // A text inside a group, hidden or not.
  bool holdsText(engine::Group* g, const std::string& text) {
    // The whole display is searched with hidden nodes included, then each match is kept only if
    // climbing its parents reaches the group. That way a text on a tab not in front is found too,
    // and the same text in another group is not counted.
    return g && !engine::findAll(eng().display(), [&](const engine::Node& n) {
                   auto* t = dynamic_cast<const engine::Text*>(&n);
                   if (!t || t->text() != text) return false;
                   for (const engine::Node* p = &n; p; p = p->parent())
                     if (p == g) return true;
                   return false;
                 }, true).empty();
  }
  std::string carOf(engine::Group* r) {
    for (size_t i = 0; r && i < r->numChildren(); ++i)
      if (const std::string* p = engine::imagePathOf(*r->child(i)); p && r->child(i)->name == "car")
        return *p;
    return "<none>";
  }
  std::string field(const std::string& body, const std::string& name) {
    const std::string key = name + "=";
    size_t at = body.find(key);
    if (at == std::string::npos) return "<none>";
    at += key.size();
    // For the last field find gives npos, and the length then runs past the end, which substr cuts
    // to what is left: "type=weekly&page=2" gives "2" for page.
    return body.substr(at, body.find('&', at) - at);
  }
};

TEST_F(StatsSceneTest, EnteringByNameAsksForTheSummaryAndPrintsTheBody) {
  enterStats();
  const engine::HttpRequest& r = post(0);
  // The address comes from the build's own setting, so the test holds whatever server the build
  // names.
  EXPECT_EQ(r.url, game().build().serverAddress + "/vorsk/gateway.php");
  EXPECT_EQ(r.body, "action=getFullLeaderBoardJSON&userid=0");
  EXPECT_EQ(r.headers.at(0).value, "Ostrakel Network Agent/1.00");
  EXPECT_EQ(consoleLinesContaining("action=getFullLeaderBoardJSON&userid=0"), 1);
  EXPECT_TRUE(findText("PLAYERS RATING"));
  EXPECT_TRUE(visible("tab-global"));
  EXPECT_FALSE(visible("tab-weekly"));
}

TEST_F(StatsSceneTest, HelpTextGivesTheRefillAndTheExperienceLeft) {
  struct Case {
    int level;
    std::string energy, exp;
  };
  // At level 7 the experience shown is the score for level 8, the next one. The level is stored
  // before the scene is entered, and each round goes back to the menu so that the next entry fills
  // the text anew.
  for (const Case& c : {Case{1, "5", "12"}, Case{7, "10", std::to_string(showScoreForLevel(8))}}) {
    store("level", c.level);
    enter("stats");
    engine::Group* help = layer("ratingHelp");
    EXPECT_TRUE(holdsText(help, c.energy)) << c.level;
    EXPECT_TRUE(holdsText(help, c.exp)) << c.level;
    // The text is written with these two placeholders, and neither may still be seen once the
    // values are in.
    EXPECT_FALSE(holdsText(help, "ENERGY_VALUE"));
    EXPECT_FALSE(holdsText(help, "EXP_VALUE"));
    enter("menu");
  }
  // Above, the expected text comes from the same function as the scene's; the fixed number here
  // keeps the two from being wrong together.
  EXPECT_EQ(showScoreForLevel(8), 134);
}

TEST_F(StatsSceneTest, SummaryDrawsEachTabAndPinsTheOwnRows) {
  enterStats();
  Json s = summary(3, 2, 4);
  // The ranks 57 and 8 lie outside the rows sent, so finding them in the own rows shows that the
  // reply's rank is drawn. Daily is left out on purpose.
  s["user"] = {{"global", ranked(row("me"), 57)}, {"weekly", ranked(row("me"), 8)}};
  answer(0, engine::dumpJson(s));

  EXPECT_EQ(listRows("global"), 4u);
  EXPECT_EQ(listRows("weekly"), 2u);
  EXPECT_EQ(listRows("daily"), 3u);
  for (int n = 1; n <= 4; ++n) {
    engine::Group* r = listRow("global", n);
    ASSERT_TRUE(r) << n;
    // Rows stand 53 apart below 302: place 1 is at 355 and place 4 at 514.
    EXPECT_EQ(r->y, 302 + 53 * n);
    EXPECT_TRUE(holdsText(r, std::to_string(n)));
    EXPECT_TRUE(holdsText(r, "g" + std::to_string(n)));
  }
  EXPECT_TRUE(holdsText(layer("own-global"), "57"));
  EXPECT_TRUE(holdsText(layer("own-weekly"), "8"));
  EXPECT_FALSE(holdsText(layer("own-daily"), "me")) << "no own row where the reply has none";
  // At the start every list shows, the global one in front; a tab leaves only its own.
  for (const char* tab : {"global", "weekly", "daily"}) EXPECT_TRUE(visible(std::string("list-") + tab));
  tapName("tab-weekly");
  EXPECT_TRUE(visible("list-weekly"));
  EXPECT_TRUE(visible("own-weekly"));
  EXPECT_TRUE(visible("tab-weekly"));
  for (const char* hidden : {"list-global", "list-daily", "own-global", "own-daily", "tab-global"})
    EXPECT_FALSE(visible(hidden)) << hidden;
}

TEST_F(StatsSceneTest, TabWithNoRowsStillShowsTheOwnRow) {
  enterStats();
  // Daily has no rows at all but does have an own row, so the own row cannot depend on the list
  // being filled.
  Json s = summary(0, 1, 1);
  s["user"] = {{"daily", ranked(row("me"), 3)}};
  answer(0, engine::dumpJson(s));
  EXPECT_EQ(listRows("daily"), 0u);
  tapName("tab-daily");
  EXPECT_TRUE(holdsText(layer("own-daily"), "me"));
  EXPECT_TRUE(visible("own-daily"));
}

TEST_F(StatsSceneTest, CarAndDevicePictures) {
  enterStats();
  Json s = summary(0, 0, 2);
  // Car 0 is no premium car, so the picture follows level 7, which gives 2.png. Car 3 takes its
  // own picture whatever the level.
  s["global"]["1"] = row("plain", 0, 7, 1);
  s["global"]["2"] = row("premium", 3, 7, 2);
  answer(0, engine::dumpJson(s));
  EXPECT_EQ(carOf(listRow("global", 1)), "images/cars/2.png");
  EXPECT_EQ(carOf(listRow("global", 2)), "images/cars/pr-3.png");
  EXPECT_EQ(countImages("images/droid@2x.png"), 1) << "an Android player seen off Android";
  EXPECT_EQ(countImages("images/apple2@2x.png"), 1);

  struct Case {
    int device;
    const char* platform;
    const char* icon;
  };
  // Only device 1 is drawn as a droid, with a second picture when the game itself runs on Android.
  // Device 0 gets the same icon as device 2.
  for (const Case& c : {Case{1, "iPhone OS", "images/droid@2x.png"}, Case{1, "Android", "images/droid2@2x.png"},
                        Case{2, "iPhone OS", "images/apple2@2x.png"}, Case{2, "Android", "images/apple2@2x.png"},
                        Case{0, "Android", "images/apple2@2x.png"}})
    EXPECT_EQ(deviceIcon(c.device, c.platform), c.icon) << c.device << " on " << c.platform;
}

// Only the sixteen premium cars have pictures of their own; any other number draws the
// car of the row's level.
TEST_F(StatsSceneTest, APremiumCarIsOneToSixteen) {
  enterStats();
  // Both ends of the range and the first number past each, with -1 for a negative one. All rows
  // share level 7, so each fallback is the same picture.
  const int cars[] = {1, 16, 17, 0, -1};
  Json s = summary(0, 0, 5);
  for (int i = 0; i < 5; ++i) s["global"][std::to_string(i + 1)] = row("car" + std::to_string(cars[i]), cars[i], 7);
  answer(0, engine::dumpJson(s));
  const char* pictures[] = {"images/cars/pr-1.png", "images/cars/pr-16.png", "images/cars/2.png",
                            "images/cars/2.png", "images/cars/2.png"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(carOf(listRow("global", i + 1)), pictures[i]) << "car " << cars[i];
}

TEST_F(StatsSceneTest, WeeklyPageLandsAtItsRanksAndMovesTheButtonOn) {
  enterStats();
  answer(0, engine::dumpJson(summary(20, 20, 20)));
  tapName("tab-weekly");
  tapName("more-weekly");
  ASSERT_EQ(posts(), 2u);
  EXPECT_EQ(post(1).body, "action=getCustomLeaderBoardJSONLimit&type=weekly&page=2");
  // A page carries its rows under "global" whichever tab was asked for; "type" says where they
  // belong. The keys run from 1 to 20 again, so only the ranks 21 to 40 can put the rows after the
  // first twenty.
  answer(1, engine::dumpJson(Json{{"type", "weekly"}, {"count", 20}, {"global", rows("p", 20, 21)}}));
  EXPECT_EQ(listRows("weekly"), 40u);
  EXPECT_EQ(listRows("global"), 20u);
  for (int rank : {21, 30, 40}) {
    engine::Group* r = listRow("weekly", rank);
    ASSERT_TRUE(r) << rank;
    // Rank 21 lands at 302 + 53 * 21 = 1415, directly below rank 20 at 1362.
    EXPECT_EQ(r->y, 302 + 53 * rank);
  }
  tapName("more-weekly");
  EXPECT_EQ(field(post(2).body, "page"), "3");
}

// The page number moves on with the reply, not with the touch. Both touches therefore ask for page
// 2, and after two answers the next request is for page 3, not 4.
TEST_F(StatsSceneTest, TwoTouchesBeforeTheReplyAskTwiceAndSkipNoPage) {
  enterStats();
  answer(0, engine::dumpJson(summary(0, 0, 20)));
  tapName("more-global");
  tapName("more-global");
  ASSERT_EQ(posts(), 3u);
  EXPECT_EQ(field(post(1).body, "page"), "2");
  EXPECT_EQ(field(post(2).body, "page"), "2");
  const std::string page2 =
      engine::dumpJson(Json{{"type", "global"}, {"count", 20}, {"global", rows("p", 20, 21)}});
  answer(1, page2);
  answer(2, page2);
  EXPECT_EQ(listRows("global"), 40u) << "the second copy takes the places of the first";
  tapName("more-global");
  EXPECT_EQ(field(post(3).body, "page"), "3");
}

TEST_F(StatsSceneTest, RepliesItCannotUseLeaveTheListsAsTheyWere) {
  enterStats();
  answer(0, engine::dumpJson(summary(2, 2, 2)));
  // Seven of these eight are ignored whole: four that give no object, an array, an unknown type,
  // and a name nested 60000 deep. The weekly one with three rows is accepted as a reply, but a row
  // that is no object, a negative rank and a rank that is no number give no place, so its rows are
  // left out and counted.
  const std::vector<std::string> bad = {
      "",       "nil",  "null", "{\"type\":", "[1,2]", R"({"type":"monthly","count":1,"global":{"1":{"rank":1}}})",
      R"({"type":"weekly","count":1e300,"global":{"1":"x","2":{"rank":-4},"3":{"rank":"abc"}}})",
      R"({"type":"weekly","count":1,"global":{"1":{"rank":1,"name":)" + testing_support::nestedArrays(60000) + "}}}"};
  for (size_t i = 0; i < bad.size(); ++i) {
    // Each reply needs a request of its own, so the button is touched again and the newest request
    // is the one answered.
    tapName("more-weekly");
    answer(posts() - 1, bad[i]);
  }
  tapName("more-weekly");
  // A failed request is reported in words of its own and so does not add to the seven ignored
  // replies.
  fail(posts() - 1);
  EXPECT_EQ(listRows("daily"), 2u);
  EXPECT_EQ(listRows("weekly"), 2u);
  EXPECT_EQ(listRows("global"), 2u);
  EXPECT_EQ(consoleLinesContaining("leaderboard: reply ignored"), 7);
  EXPECT_EQ(consoleLinesContaining("leaderboard: 3 rows without a place left out"), 1);
  EXPECT_EQ(consoleLinesContaining("leaderboard: no reply"), 1);
  EXPECT_EQ(current(), "stats");
}

TEST_F(StatsSceneTest, ATabTakesAtMostTheBoundsRowsOfOneReplyAndSaysSo) {
  enterStats();
  // Ten rows over the bound, so the message must say 10. The bound holds for each tab by itself:
  // the two daily rows are still drawn.
  const int past = static_cast<int>(kMaxBoardRows) + 10;
  answer(0, engine::dumpJson(summary(2, 2, past)));
  EXPECT_EQ(listRows("global"), static_cast<size_t>(kMaxBoardRows));
  EXPECT_EQ(listRows("daily"), 2u);
  EXPECT_EQ(consoleLinesContaining("leaderboard: 10 rows past the " + std::to_string(kMaxBoardRows) +
                                   " a tab may take from one reply left out"),
            1);
}

TEST_F(StatsSceneTest, MenuLeavesThroughTheLoaderAndTheHideStopsEveryTimer) {
  enterStats();
  // A timer that the scene did not start but that has the game as its owner. It must end as well
  // when the scene is left.
  const engine::TimerId shared = game().timers().add(game().owner(), 1000, [](auto&) {});
  tapName("menuButton");
  // Checked before any time passes: the touch itself removes the scene's root, and only the
  // advance below brings the menu.
  EXPECT_FALSE(named("ratingList")) << "the root group goes with the touch";
  advance(40);
  EXPECT_EQ(current(), "menu");
  EXPECT_FALSE(eng().scenes().find("stats"));
  EXPECT_FALSE(eng().timers().active(shared));
  EXPECT_TRUE(game().timers().empty());
}

}  // namespace
}  // namespace vandrel::legacy
