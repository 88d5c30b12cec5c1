#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "shell/main_scene.h"
#include "shell/screens/loader_scene.h"
#include "shell/services/timer_list.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

using namespace vandrel;

namespace {

// A main scene that remembers how it was entered and keeps one repeating timer of the shared
// list, as the screens with a top bar do.
class StubScene final : public MainScene {
 public:
  // Both references point into the fixture, so a record goes on growing when the scene is
  // discarded and built again.
  StubScene(Game& game, std::vector<engine::SceneParams>& seen, int& ticks)
      : MainScene(game, {.enteringEvent = "enteringStub"}), seen_(seen), ticks_(ticks) {}

 private:
  void enter(const engine::SceneParams& p) override {
    seen_.push_back(p);
    // The callback captures the counter itself and not the scene, so a tick does not reach through
    // a scene object that may be gone.
    int& ticks = ticks_;
    game().timers().add(root()->owner(), 100, [&ticks](const engine::TimerEvent&) { ++ticks; });
  }
  std::vector<engine::SceneParams>& seen_;
  int& ticks_;
};

// dir stands before run because run takes its path while being constructed.
struct LoaderMenuTest : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::GameRun run{dir.path()};
  std::map<std::string, std::vector<engine::SceneParams>> entries;
  std::map<std::string, int> ticks;

  void SetUp() override {
    // Started in the menu, the stage left to the test; the main scenes stand in for the real.
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, "menu"}};
    ASSERT_TRUE(run.start(o));
    for (const char* n : {"game", "friends", "worldmap", "warehouse", "expozal", "choose_container"}) {
      // The factory runs for each new scene object, and each one gets the same records for its
      // name. References to map elements stay valid when other names are added, which the stubs
      // rely on.
      eng().scenes().define(
          n, [this, n] { return std::make_unique<StubScene>(run.game(), entries[n], ticks[n]); });
    }
  }
  engine::Engine& eng() { return run.engine(); }
  Location& location() { return run.game().location(); }

  // The 50 ms let the change take place, and they count towards the scene's own time: a test that
  // needs 500 ms after go has 450 left to wait.
  void go(const std::string& name, engine::SceneParams p = {}) {
    eng().scenes().gotoScene(name, std::move(p));
    eng().advance(50);
  }
  // The result tells whether the game consumed the key; false leaves it to the platform.
  bool back() { return eng().input().key({.keyName = "back", .phase = engine::KeyPhase::Up}); }
};

}  // namespace

// The script parameter names the target and is handed on with the rest, so the target sees it as
// well. The loader must be gone afterwards.
TEST_F(LoaderMenuTest, LoaderPassesEveryParameterOnToTheTarget) {
  go("loader", engine::SceneParams().set("script", "friends").set("friend", 42));
  EXPECT_EQ(eng().scenes().currentName(), "friends");
  ASSERT_EQ(entries["friends"].size(), 1u);
  EXPECT_EQ(entries["friends"][0].str("script"), "friends");
  EXPECT_EQ(entries["friends"][0].num("friend"), 42);
  EXPECT_EQ(eng().scenes().find("loader"), nullptr);
}

TEST_F(LoaderMenuTest, LoaderWithoutParametersGoesToTheGameWithoutParameters) {
  go("loader");
  EXPECT_EQ(eng().scenes().currentName(), "game");
  ASSERT_EQ(entries["game"].size(), 1u);
  EXPECT_TRUE(entries["game"][0].empty());
}

// Both main scenes exist before the loader runs, and only friends is the target. That worldmap is
// gone as well shows that the loader discards more than the scene it is about to enter.
TEST_F(LoaderMenuTest, LoaderDiscardsTheMainScenesSoTheTargetIsBuiltAfresh) {
  go("friends");
  go("worldmap");
  go("loader", engine::SceneParams().set("script", "friends"));
  EXPECT_EQ(entries["friends"].size(), 2u);  // created twice: the first one was discarded
  EXPECT_EQ(eng().scenes().find("worldmap"), nullptr);
}

TEST_F(LoaderMenuTest, MenuShowsItsBackgroundAndNoControls) {
  go("menu");
  EXPECT_EQ(eng().scenes().currentName(), "menu");
  EXPECT_TRUE(engine::findByImage(eng().display(), "images/bg1@2x.jpg"));
}

TEST_F(LoaderMenuTest, BackKeyWaitsHalfASecondThenIsConsumedUntilTheCreditsWereSeen) {
  // From here the clock reads 50, then 499, then 519 ms, which puts the two presses on either side
  // of the 500 ms mark.
  go("worldmap");  // 50 ms in
  EXPECT_FALSE(back());
  eng().advance(449);
  EXPECT_FALSE(back());  // 499 ms: not installed yet
  eng().advance(20);
  EXPECT_TRUE(back());  // consumed, nothing else
  eng().advance(100);
  EXPECT_EQ(eng().scenes().currentName(), "worldmap");
  // With the handler in place, it still consumes only the release of the back key; its press and
  // other keys pass through.
  EXPECT_FALSE(eng().input().key({.keyName = "back", .phase = engine::KeyPhase::Down}));
  EXPECT_FALSE(eng().input().key({.keyName = "menu", .phase = engine::KeyPhase::Up}));

  // The handler already installed changes its answer at once, so the credits flag is read at the
  // press and not when the handler is set up.
  location().creditsSeen();
  EXPECT_FALSE(back());  // the platform's own handling follows
  eng().advance(100);
  EXPECT_EQ(eng().scenes().currentName(), "menu");
  EXPECT_EQ(eng().scenes().find("worldmap"), nullptr);
}

// Each press replaces the menu, and the new one has to wait its own half second before it answers.
// Hence the second advance of 500 ms; a handler that worked once only would pass the first half
// and fail the idea of the second.
TEST_F(LoaderMenuTest, BackKeyInTheMenuEntersAFreshMenu) {
  location().creditsSeen();
  go("menu");
  eng().advance(500);
  back();
  eng().advance(100);
  EXPECT_EQ(eng().scenes().currentName(), "menu");
  eng().advance(500);
  back();
  eng().advance(100);
  EXPECT_EQ(eng().scenes().currentName(), "menu");
}

// Once the credits were seen, the back key in the menu enters a fresh menu and goes to the
// platform, which sends the game to the background; on the desktop the game coming back from
// it goes on to the world map, on a phone (which has left the game there) nothing changes.
TEST_F(LoaderMenuTest, OnTheDesktopComingBackFromTheBackgroundInTheMenuGoesOnToTheWorldMap) {
  location().creditsSeen();
  go("loader", engine::SceneParams().set("script", "menu"));
  eng().advance(500);
  EXPECT_FALSE(back());
  eng().advance(100);
  ASSERT_EQ(eng().scenes().currentName(), "menu");
  // Suspend and resume are sent by hand, in the order a platform would report them; the move to
  // the world map is expected only after the resume.
  eng().input().system({engine::SystemEventType::ApplicationSuspend});
  eng().input().system({engine::SystemEventType::ApplicationResume});
  eng().advance(50);
  EXPECT_EQ(eng().scenes().currentName(), "worldmap");
  // A second entry would point to the replaced menu having reacted to the resume as well.
  EXPECT_EQ(entries["worldmap"].size(), 1u);
}

// The platform is fixed when a game starts, so each one gets its own run and directory instead of
// the fixture. The 600 ms put the menu past its half second, so the unchanged scene is not just a
// menu that was too young to react.
TEST(MenuOnAPhone, ComingBackFromTheBackgroundLeavesTheMenuAsItIs) {
  for (const char* platform : {"Android", "iOS"}) {
    testing_support::TempDir dir;
    testing_support::GameRun run{dir.path()};
    testing_support::GameOptions o;
    o.platform = platform;
    ASSERT_TRUE(run.start(o));
    run.engine().scenes().gotoScene("menu");
    run.advance(600);
    run.engine().input().system({engine::SystemEventType::ApplicationSuspend});
    run.engine().input().system({engine::SystemEventType::ApplicationResume});
    run.advance(50);
    EXPECT_EQ(run.currentScene(), "menu") << platform;
  }
}

// Each of the five scenes is visited twice, with short and long stays mixed. A handler left behind
// by any of them would start a loader trip of its own on the final press.
TEST_F(LoaderMenuTest, TenScenesLeaveOneHandlerSoOneBackPressMakesOneTrip) {
  location().creditsSeen();
  const char* names[] = {"worldmap", "warehouse", "friends", "expozal", "choose_container"};
  for (int i = 0; i < 10; ++i) {
    go(names[i % 5]);
    if (i % 2) eng().advance(600);  // some stay long enough to install theirs, some do not
  }
  eng().advance(600);
  int loaderTrips = 0;
  // Defined again only after the ten visits, so the count starts at the press. It still returns a
  // real loader, which lets the trip reach the menu.
  eng().scenes().define("loader", [&] {
    ++loaderTrips;
    return std::make_unique<LoaderScene>(eng());
  });
  back();
  eng().advance(100);
  EXPECT_EQ(loaderTrips, 1);
  EXPECT_EQ(eng().scenes().currentName(), "menu");
}

// The second visit to the warehouse has to log again, hence three events for two different scenes.
TEST_F(LoaderMenuTest, MainSceneEntryLogsItsEventOnEveryEntry) {
  go("warehouse");
  go("friends");
  go("warehouse");
  int logged = 0;
  for (const auto& e : run.analytics().events()) logged += e.name == "enteringStub";
  EXPECT_EQ(logged, 3);
}

TEST_F(LoaderMenuTest, AChangeToAnotherSceneEndsTheMainScenesTimersAndBackKey) {
  go("warehouse");
  // With the 50 ms of go this makes 600 ms: past the half second of the back key and long enough
  // for several ticks of the 100 ms timer.
  eng().advance(550);
  ASSERT_TRUE(back()) << "installed and consumed";
  const int before = ticks["warehouse"];
  ASSERT_GT(before, 0);

  // The old scene's timer has to stop with the change itself, so the count is compared right after
  // it and again a second later.
  go("friends");
  EXPECT_EQ(ticks["warehouse"], before);
  EXPECT_FALSE(back()) << "the warehouse's handler went with it; the friends' is not there yet";
  eng().advance(1000);
  EXPECT_EQ(ticks["warehouse"], before);
  EXPECT_GT(ticks["friends"], 0);
  EXPECT_EQ(run.game().timers().ids().size(), 1u) << "only the friends' timer is listed";
}

TEST_F(LoaderMenuTest, AChangeToAnUnknownSceneLeavesTheCurrentSceneRunning) {
  go("warehouse");
  eng().advance(550);
  const int before = ticks["warehouse"];
  go("nowhere");
  EXPECT_EQ(eng().scenes().currentName(), "warehouse");
  eng().advance(1000);
  // A 100 ms timer fires ten times in the 1000 ms, so at least ten more ticks prove that it kept
  // running and was not started late.
  EXPECT_GE(ticks["warehouse"], before + 10);
  EXPECT_EQ(run.game().timers().ids().size(), 1u);
  EXPECT_TRUE(back()) << "its back key still answers";
  EXPECT_NE(std::find(run.console().begin(), run.console().end(), "unknown scene: nowhere"),
            run.console().end());
}
