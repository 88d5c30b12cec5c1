/*
 * Enters the world map with prepared settings and checks what it shows, what each button leads to
 * and which popups come up by themselves. The map reads its counters and marks on entry, so a test
 * stores them first and then enters. Popups differ in time: the guide and the luck hint are there
 * at once, the rating popup 500 ms later. Most tests replace the board and the warehouse with
 * recording scenes, which keep the parameters the map passed. Two further groups run without
 * these, one for the real warehouse and one for the city names in each language.
 */
#include "worldmap/worldmap_scene.h"

#include <gtest/gtest.h>

#include "shell/services/banners.h"
#include "shell/services/cities.h"
#include "shell/services/sounds.h"
#include "shell/services/timer_list.h"
#include "tests/worldmap/world_fixture.h"
#include "worldmap/city_popup.h"
#include "worldmap/vortex.h"

namespace vandrel {
namespace {

// Stands in for the screens the map leads to and remembers how it was entered.
struct Recorder {
  // One entry per visit, in order: the scene's name and the parameters it was given.
  std::vector<std::pair<std::string, engine::SceneParams>> entries;
};
// Keeps a reference to the Recorder, which must therefore outlive the scene; the entries stay
// readable after the scene itself has been left.
class RecordingScene : public engine::Scene {
 public:
  RecordingScene(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
  void create(const engine::SceneParams& p) override { r_.entries.emplace_back(name_, p); }
  void hide() override {}

 private:
  Recorder& r_;
  std::string name_;
};

class WorldmapTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    store("tutorial_step", -1);  // the guide would cover the map; its own test sets a step
    // The factory runs later, when the scene is entered. Capturing `name` by copy is enough, since
    // it points to a string literal.
    for (const char* name : {"choose_container", "warehouse"})
      eng().scenes().define(name, [this, name] { return std::make_unique<RecordingScene>(rec, name); });
  }
  void enter(engine::SceneParams p = {}) {
    eng().scenes().gotoScene("worldmap", std::move(p));
    // The change of scene happens on a later frame, so the map exists only after this short wait.
    advance(20);
  }
  // The empty string stands for no visit yet and keeps back() off an empty vector.
  std::string lastScene() { return rec.entries.empty() ? "" : rec.entries.back().first; }
  Recorder rec;
};

TEST_F(WorldmapTest, EntryShowsBarAnchorsAndGalaxy) {
  enter();
  EXPECT_EQ(textOf("energyValue"), "100");
  EXPECT_EQ(textOf("moneyValue"), "1000");
  EXPECT_EQ(countImages("anchor-green"), 15);
  EXPECT_TRUE(named("galaxy"));
  EXPECT_TRUE(findText("WORLDMAP"));
  EXPECT_EQ(events("enteringWorldmap"), 1);
  // Online badges only where the city runs online auctions.
  const int64_t online = countRows("SELECT COUNT(*) FROM cities WHERE online > 0 AND id <= 15");
  EXPECT_EQ(countImages("images/online"), online);
}

TEST_F(WorldmapTest, AnchorOpensTheCityPopupAndItsButtonTheBoard) {
  enter();
  tapName("anchor3");
  EXPECT_TRUE(findText("VISIT"));
  EXPECT_TRUE(findText("PORT"));
  // One unit of slack lets the two buttons touch.
  EXPECT_LT(findText("VISIT")->contentBounds().yMax, findText("PORT")->contentBounds().yMin + 1);
  EXPECT_EQ(eventParam("clickShowCity", "city"), "3");
  EXPECT_TRUE(findImage("images/goroda/"));
  tapName("visitButton");
  advance(20);
  ASSERT_EQ(lastScene(), "choose_container");
  // The popup passes on the id of the city whose anchor opened it.
  EXPECT_EQ(rec.entries.back().second.num("id"), 3);
}

TEST_F(WorldmapTest, CityPopupCloses) {
  enter();
  tapName("anchor1");
  tapImage("close-btn");
  EXPECT_FALSE(findText("VISIT"));
}

TEST_F(WorldmapTest, GalaxyButtonOpensCity16) {
  enter();
  // Unlike an anchor, the galaxy leads straight to the board, with no popup between.
  tapName("galaxy");
  advance(20);
  ASSERT_EQ(lastScene(), "choose_container");
  EXPECT_EQ(rec.entries.back().second.num("id"), 16);
}

TEST_F(WorldmapTest, CoinsFieldShowsTheShop) {
  enter();
  tapName("coinsField");
  EXPECT_TRUE(findText("SHOP"));
}

TEST_F(WorldmapTest, VortexTurnsAndStartsAfreshOnReentry) {
  enter();
  const double start = named(kVortexLayers[2].image)->rotation;
  advance(1000);
  const double turned = named(kVortexLayers[2].image)->rotation - start;
  // The third layer turns 30 degrees a second. The 0.6 allowed equals 20 ms of turning, as the
  // last step falls on a frame.
  EXPECT_NEAR(turned, 30, 0.6);
  // Both layers start from zero together, so the ratio of their angles is the ratio of their
  // speeds: the first turns at a third of the second's.
  EXPECT_NEAR(named(kVortexLayers[0].image)->rotation / named(kVortexLayers[1].image)->rotation, 1.0 / 3, 0.01);
  EXPECT_EQ(named(kVortexLayers[1].image)->blendMode, engine::BlendMode::Screen);
  EXPECT_EQ(named(kVortexLayers[0].image)->blendMode, engine::BlendMode::Multiply);
  tapName("storage");
  advance(20);
  EXPECT_EQ(lastScene(), "warehouse");
  enter();
  // A new map has turned for 20 ms, about 0.6 degrees. Had the old angle been kept, it would be
  // above 30.
  EXPECT_LT(named(kVortexLayers[2].image)->rotation, 1.5);
}

TEST_F(WorldmapTest, RatePopupEveryFifthGameWithItsThreeSpots) {
  struct Case {
    const char* spot;
    std::string url;
  };
  const BuildSettings& b = game().build();
  for (const Case& c : {Case{"rateBad", b.supportSite}, Case{"rateGame", b.storePageIos},
                        Case{"thanksNo", ""}}) {
    // Reset for each spot, since any of the three sets `rated` to 1 and would keep the popup away
    // in the next round.
    store("played_games", 5);
    store("rated", 0);
    enter();
    EXPECT_FALSE(named(c.spot)) << "drawn only after 500 ms";
    advance(500);
    ASSERT_TRUE(named(c.spot));
    EXPECT_TRUE(findText("Please rate our game"));
    const size_t opened = openedUrls().size();
    tapName(c.spot);
    EXPECT_EQ(stored("rated"), 1) << c.spot;
    EXPECT_FALSE(findText("Please rate our game"));
    if (c.url.empty()) {
      EXPECT_EQ(openedUrls().size(), opened);
    } else {
      ASSERT_EQ(openedUrls().size(), opened + 1);
      EXPECT_EQ(openedUrls().back(), c.url);
    }
    // played_games is still 5, so `rated` alone keeps the popup away here.
    enter();
    advance(600);
    EXPECT_FALSE(named(c.spot)) << "never again";
  }
}

TEST_F(WorldmapTest, RatePopupOnlyOnMultiplesOfFive) {
  store("played_games", 6);
  enter();
  advance(600);
  EXPECT_FALSE(named("rateGame"));
}

TEST_F(WorldmapTest, LeavingWithinHalfASecondDrawsNoRatePopup) {
  // 10 is a multiple of 5, so the popup is on its way when the map is left. The 600 ms go past its
  // 500 ms: the delayed drawing has to end with the map, or it would appear over the warehouse.
  store("played_games", 10);
  enter();
  tapName("storage");
  advance(600);
  EXPECT_FALSE(findText("Please rate our game"));
  EXPECT_EQ(stored("rated"), 0);
}

TEST_F(WorldmapTest, LuckHintAtFifteenLosses) {
  // The entry that shows the hint also raises the count, from 15 to 16. Without that, each return
  // to the map would show the hint again until the next loss.
  store("lost_games", 15);
  enter();
  EXPECT_TRUE(named("hintCancel"));
  EXPECT_EQ(stored("lost_games"), 16);
  tapName("hintUpgrade");
  advance(20);
  ASSERT_EQ(lastScene(), "warehouse");
  // The warehouse is told which part to scroll to.
  EXPECT_EQ(rec.entries.back().second.str("scroll"), "luck");

  enter();
  EXPECT_FALSE(named("hintCancel")) << "16 is no multiple of 15";
}

TEST_F(WorldmapTest, HintCancelCountsOnAnyPhase) {
  store("lost_games", 30);
  enter();
  engine::Node* cancel = named("hintCancel");
  ASSERT_TRUE(cancel);
  const engine::Bounds b = cancel->contentBounds();
  const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
  // The mark is set as soon as the finger touches the button, but the hint closes only on a
  // release over it. Sliding off therefore leaves the hint open although it already counts as
  // cancelled.
  eng().input().touch(engine::TouchPhase::Began, x, y);
  eng().input().touch(engine::TouchPhase::Moved, x + 300, y - 300);
  eng().input().touch(engine::TouchPhase::Ended, x + 300, y - 300);
  EXPECT_EQ(stored("show_hint_cancelled"), 1);
  EXPECT_TRUE(named("hintCancel")) << "slid off: the hint stays open";
  tapName("hintCancel");
  EXPECT_FALSE(named("hintCancel"));
  // 45 is a multiple of 15 and would bring the hint; the stored cancel keeps it away.
  store("lost_games", 45);
  enter();
  EXPECT_FALSE(named("hintCancel"));
}

TEST_F(WorldmapTest, HintAndRatePopupTogetherRateOnTop) {
  store("lost_games", 15);
  store("played_games", 5);
  enter();
  // The hint came on entry and the rating popup 500 ms later, so the latter lies on top. The tap
  // on thanksNo must not reach the hint below, whose cancel mark stays 0.
  advance(500);
  tapName("thanksNo");
  EXPECT_EQ(stored("rated"), 1);
  EXPECT_EQ(stored("show_hint_cancelled"), 0);
}

TEST_F(WorldmapTest, HighScoresOnlyWhileSignedIn) {
  enter();
  EXPECT_TRUE(highScoreCalls().empty());
  tapName("leaderboards");
  // The button clicks even without a sign-in; only the leaderboards do not open.
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(gameServiceCalls("showLeaderboards").empty());

  signIntoGameServices();
  // Stored before the entry, because the scores are sent when the map opens. A negative reputation
  // is sent as it is.
  store("wins", 4);
  store("reputation", -3);
  enter();
  const BuildSettings& b = game().build();
  std::vector<std::string> expected = {
      "highScore " + b.leaderboardTrophies + " 0", "highScore " + b.leaderboardWins + " 4",
      "highScore " + b.leaderboardReputation + " -3", "highScore " + b.leaderboardCoins + " 1000"};
  EXPECT_EQ(highScoreCalls(), expected) << "the starter rows complete no collection";
  tapName("leaderboards");
  EXPECT_EQ(gameServiceCalls("showLeaderboards").size(), 1u);
}

TEST_F(WorldmapTest, FifthHighScoreCountsCompleteCategories) {
  signIntoGameServices();
  // A category with exactly as many warehouse rows as the dictionary has items in it.
  const int64_t category = countRows("SELECT category FROM items GROUP BY category HAVING COUNT(*) = "
                                     "(SELECT MIN(n) FROM (SELECT COUNT(*) AS n FROM items GROUP BY category)) LIMIT 1");
  const int64_t items = countRows("SELECT COUNT(*) FROM items WHERE category = " + std::to_string(category));
  // The starter rows go first, so that the result depends only on the rows added here.
  game().db_storage().exec("DELETE FROM warehouse");
  // Each row has the same item_id, so it is the number of rows in a category that completes it,
  // not the variety of items.
  for (int64_t i = 0; i < items; ++i)
    game().db_storage().exec("INSERT INTO warehouse (meta, hash, category, item_id) VALUES ('{}', '', " +
                          std::to_string(category) + ", 1)");
  enter();
  // The fifth score is sent only when at least one category is complete; with none, the list ends
  // after four.
  ASSERT_EQ(highScoreCalls().size(), 5u);
  EXPECT_EQ(highScoreCalls().back(), "highScore " + game().build().leaderboardCollections + " 1");
}

TEST_F(WorldmapTest, CreditsSetTheBackKeyToTheMenu) {
  enter();
  EXPECT_FALSE(game().location().backLeadsToMenu());
  tapName("credits");
  EXPECT_TRUE(game().location().backLeadsToMenu());
  EXPECT_TRUE(findText("Programmed by"));
  EXPECT_TRUE(findText("Created and directed by:"));
  tapImage("close-btn");
  EXPECT_FALSE(findText("Programmed by"));
}

TEST_F(WorldmapTest, BannerOnTheTwentiethEntry) {
  // The first entry makes it 19 and shows nothing. The second is the twentieth: it shows the
  // banner and sets the count back to 0.
  store("entering_menu", 18);
  enter();
  EXPECT_EQ(stored("entering_menu"), 19);
  EXPECT_EQ(game().banners().showCount(), 0);
  tapName("storage");
  enter();
  EXPECT_EQ(stored("entering_menu"), 0);
  EXPECT_EQ(game().banners().showCount(), 1);
}

TEST_F(WorldmapTest, SoundSwitchIsBusyFor100Ms) {
  enter();
  // Entering the map may have stopped the music already, so only the stops after this point are
  // compared.
  const size_t musicStops = stopsOnMusic();
  tapName("soundOn");
  EXPECT_EQ(stored("nosound"), 1);
  EXPECT_EQ(game().sounds().sound, 0);
  EXPECT_TRUE(visible("soundOff"));
  advance(50);
  tapName("soundOff");
  EXPECT_EQ(stored("nosound"), 1) << "still busy";
  // The first tap switched the sound off and the second was refused as busy, yet each of them
  // stopped the music: the busy mark guards the setting, not the music call.
  EXPECT_EQ(stopsOnMusic(), musicStops + 2) << "the music call runs on each release";
  // 50 + 80 = 130 ms since the first tap, beyond the 100 ms of the busy mark.
  advance(80);  // past the busy mark, on a frame
  tapName("soundOff");
  EXPECT_EQ(stored("nosound"), 0);
  EXPECT_EQ(game().sounds().sound, 1);
  EXPECT_TRUE(visible("soundOn"));
  EXPECT_TRUE(musicPlaying());
}

TEST_F(WorldmapTest, FriendsAndExhibitionsLeadToTheirScenes) {
  game().setSetting("vk", 777);  // no sign-in warning over the map on the way back
  enter();
  tapName("exhibitions");
  advance(20);
  EXPECT_EQ(eng().scenes().currentName(), "expozal");
  enter();
  tapName("friends");
  advance(20);
  EXPECT_EQ(eng().scenes().currentName(), "friends");
}

TEST_F(WorldmapTest, CommunityOpensTheGroupPage) {
  enter();
  tapName("community");
  ASSERT_FALSE(openedUrls().empty());
  EXPECT_EQ(openedUrls().back(), game().build().communityPage);
}

TEST_F(WorldmapTest, EveryCityOffersItsVisitButton) {
  enter();
  for (int id = 1; id <= 15; ++id) {
    tapName("anchor" + std::to_string(id));
    EXPECT_TRUE(named("visitButton")) << id;
    // An open popup covers the map, so it has to go before the next anchor can be tapped.
    tapImage("close-btn");
    advance(20);
  }
  EXPECT_EQ(events("clickShowCity"), 15);
}

TEST_F(WorldmapTest, BackKeyAfterTheCreditsGoesToTheMenuUnderThePopup) {
  enter();
  // The map takes the back key only from 500 ms after it opened.
  advance(600);
  // Before the credits were seen, the map takes the key but stays where it is; afterwards the same
  // key leads to the menu.
  EXPECT_TRUE(eng().input().key({.keyName = "back", .phase = engine::KeyPhase::Up})) << "consumed";
  advance(20);
  EXPECT_EQ(eng().scenes().currentName(), "worldmap");
  tapName("credits");
  eng().input().key({.keyName = "back", .phase = engine::KeyPhase::Up});
  advance(50);
  EXPECT_EQ(eng().scenes().currentName(), "menu");
  EXPECT_TRUE(findText("Programmed by")) << "the credits stay on top";
}

// The back key leaves the map once the credits were seen, also under a step of the guide: the
// step goes with the map, waits, and shows once when its place is asked for again.
TEST_F(WorldmapTest, AStepLeftOpenGoesWithTheMapAndShowsAgainAtItsPlace) {
  store("tutorial_step", 3);
  enter();
  // Opening the credits once is enough: the back key still leads to the menu after a visit to the
  // warehouse and a new entry.
  tapName("credits");
  closeTopPopup();
  tapName("storage");
  enter(engine::SceneParams().set("from", "win"));
  ASSERT_TRUE(tutorialShown());
  advance(600);
  eng().input().key({.keyName = "back", .phase = engine::KeyPhase::Up});
  advance(50);
  EXPECT_EQ(eng().scenes().currentName(), "menu");
  EXPECT_FALSE(tutorialShown());
  // The step was not finished with CONTINUE, so its number stays 3 and it can be shown again.
  EXPECT_EQ(stored("tutorial_step"), 3);
  enter(engine::SceneParams().set("from", "win"));
  // Exactly one picture: a guide left over from the first showing would make it two.
  EXPECT_EQ(countImages("helper-927x461"), 1);
}

TEST_F(WorldmapTest, TutorialStepByPlace) {
  store("tutorial_step", 3);
  enter();
  EXPECT_FALSE(tutorialShown()) << "step 3 waits for the return from a win";
  tapName("storage");
  // Step 3 needs both the stored number and an entry that says it comes from a win; the plain
  // entry above had only the first.
  enter(engine::SceneParams().set("from", "win"));
  EXPECT_TRUE(tutorialShown());
  tapName("storage");  // under the guide: nothing happens
  advance(20);
  EXPECT_EQ(eng().scenes().currentName(), "worldmap");
  ASSERT_TRUE(findText("CONTINUE"));
  // CONTINUE finishes the step: the guide closes and 3 becomes 4 in the store.
  engine::tapNode(eng(), findText("CONTINUE"));
  EXPECT_EQ(stored("tutorial_step"), 4);
  EXPECT_FALSE(tutorialShown());

  store("tutorial_step", 1);
  tapName("storage");
  // The reverse case: step 1 stays hidden on the return from a win and shows on an entry without
  // `from`.
  enter(engine::SceneParams().set("from", "win"));
  EXPECT_FALSE(tutorialShown()) << "step 1 belongs to a plain entry";
  tapName("storage");
  enter();
  EXPECT_TRUE(tutorialShown());
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

using WorldmapStorageTest = WorldFixture;

// Uses the plain fixture because WorldmapTest would put a recording scene in place of the real
// warehouse, which has the bar this test needs.
TEST_F(WorldmapStorageTest, StorageOpensTheWarehouseWhoseBarTicksInPlaceOfTheMaps) {
  store("tutorial_step", -1);
  // Ten seconds into the hour the countdown is running, so its text changes with each tick.
  store("subversion", now() - 10);
  eng().scenes().gotoScene("worldmap");
  advance(20);
  tapName("storage");
  // Beyond the first tick of the warehouse's bar, so that `first` is a counted time and not the
  // text drawn at the start.
  advance(1100);
  EXPECT_EQ(eng().scenes().currentName(), "warehouse");
  EXPECT_EQ(consoleLinesContaining("unknown scene"), 0);
  const std::string first = textOf("energyTimer");
  advance(1000);
  EXPECT_NE(textOf("energyTimer"), first) << "the warehouse's bar ticks";
  // Two ids would mean that the map's tick was still listed beside the warehouse's.
  EXPECT_EQ(game().timers().ids().size(), 1u) << "only the warehouse's tick";
}

}  // namespace
}  // namespace vandrel

namespace vandrel {
namespace {

// The map art names no city: the scene writes each name under its anchor, in the player's
// language, and keeps it on a narrow screen.
class WorldmapNamesTest : public WorldFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The options are set before the base set-up, so that the run starts with this language and
    // the narrow 4:3 screen.
    options.lang = GetParam();
    options.screenWidth = 1024;
    options.screenHeight = 768;
    WorldFixture::SetUp();
    store("tutorial_step", -1);
  }
};

TEST_P(WorldmapNamesTest, EveryCityIsNamedUnderItsAnchorInThePlayersLanguage) {
  eng().scenes().gotoScene("worldmap");
  advance(20);
  const double width = eng().display().contentWidth();
  for (int id = 1; id <= kAnchoredCities; ++id) {
    const std::optional<CityRow> city = readCity(game().db_storage_dict(), id);
    ASSERT_TRUE(city);
    // Names the city in a failure message, in English whichever language is being tested.
    SCOPED_TRACE(city->name_en);
    engine::Node* label = findText(city->name(GetParam()));
    engine::Node* anchor = named("anchor" + std::to_string(id));
    ASSERT_TRUE(label && anchor);
    const engine::Bounds a = anchor->contentBounds(), l = label->contentBounds();
    // The label's top has to lie within 15 units of the anchor's lower edge, above or below it.
    EXPECT_GE(l.yMin, a.yMax - 15) << "under the anchor's tip";
    EXPECT_LT(l.yMin, a.yMax + 15);
    EXPECT_TRUE(l.xMin >= 0 && l.xMax <= width) << "on the screen";
    // Two spans overlap when each begins before the other ends. A label moved inwards to stay on
    // the screen must still share some width with its anchor.
    EXPECT_TRUE(l.xMin < a.xMax && l.xMax > a.xMin) << "beside its own anchor";
  }
}

// Runs the test once per language; GetParam() gives it to both the set-up and the lookup of the
// names.
INSTANTIATE_TEST_SUITE_P(Languages, WorldmapNamesTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace vandrel
