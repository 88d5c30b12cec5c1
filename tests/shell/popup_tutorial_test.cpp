/*
 * Shows the sign-in warning and the tutorial steps over a probe scene and operates them by
 * simulated taps. The probe fills the screen and logs each touch that reaches it, so an empty log
 * proves that an overlay held the touch back. Results are read from the stage's children, the
 * texts on screen, the stored tutorial step and the logged analytics events. A test calls start
 * first, which also clears the log of the probe's own entry.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "shell/screens/authorize_warning.h"
#include "shell/screens/tutorial.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

using namespace vandrel;
using testing_support::GameOptions;
using testing_support::GameRun;

namespace {

// A scene that records what reaches it and what it was entered with.
class ProbeScene final : public engine::Scene {
 public:
  ProbeScene(engine::Engine& eng, std::vector<std::string>& log) : eng_(eng), log_(log) {}
  void create(const engine::SceneParams& p) override {
    // The loader stays until its target removes it, so the probe does this as part of its
    // creation.
    eng_.scenes().removeScene("loader");
    log_.push_back(sceneName() + ".create " + p.str("script"));
    // Centred at 683, 384 with a size of 1366 x 768, the rectangle covers the whole stage; a tap
    // that passes an overlay is bound to hit it.
    engine::Rect* r = eng_.display().newRect(view(), 683, 384, 1366, 768);
    r->addTouchListener([this](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Began) log_.push_back(sceneName() + ".touched");
      return true;
    });
  }
  // Removing itself when hidden lets a test tell by find that the scene was really left.
  void hide() override { eng_.scenes().removeScene(sceneName()); }

 private:
  engine::Engine& eng_;
  std::vector<std::string>& log_;
};

struct ScreensTest : ::testing::Test {
  testing_support::TempDir dir;
  GameRun run{dir.path()};
  std::vector<std::string> log;

  // May be called several times in a test, each time for a fresh start with other options. The
  // start scene is set here, so a value the caller put into developerDevices is replaced.
  void start(GameOptions o = {}) {
    o.developerDevices = {{o.deviceId, "expozal"}};  // no intro in the way
    ASSERT_TRUE(run.start(o));
    for (const char* n : {"expozal", "friends"})
      run.engine().scenes().define(n, [this] { return std::make_unique<ProbeScene>(run.engine(), log); });
    run.advance(50);
    ASSERT_EQ(run.currentScene(), "expozal");
    log.clear();
  }
  // Makes a new group on each call, so a test that wants to look into it again has to keep the
  // reference.
  engine::Group& stageGroup() { return *run.engine().display().newGroup(); }
  int step() { return static_cast<int>(run.game().getSetting("tutorial_step").toInt()); }
  std::vector<std::string> events() { return run.analytics().eventNames(); }
  bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
};

}  // namespace

// Any one of the three keys counts as signed in, whether it holds a number, as for vk, or a text.
// The number of stage children also catches an invisible layer, which a search for the text would
// miss.
TEST_F(ScreensTest, SignedInPlayersSeeNoWarning) {
  for (const char* key : {"gc", "gp", "vk"}) {
    start();
    run.game().setSetting(key, std::string(key) == "vk" ? SettingValue(77) : SettingValue("id-1"));
    size_t before = run.engine().display().stage().numChildren();
    authorizeWarning(run.game());
    EXPECT_EQ(run.engine().display().stage().numChildren(), before) << key;
    EXPECT_FALSE(run.findText("ATTENTION")) << key;
  }
}

TEST_F(ScreensTest, WarningNamesTheServicesOfThePlatformAndLanguage) {
  struct Case {
    const char* platform;
    const char* lang;
    const char* service;
    const char* network;
  };
  // Only Android names Google Play; Windows gets Game Center like iOS. The name of the network
  // depends on the language alone.
  for (Case c : {Case{"Android", "ru", "Google Play", "ВКонтакте"}, Case{"iOS", "en", "Game Center", "VK"},
                 Case{"Android", "en", "Google Play", "VK"}, Case{"Win", "ru", "Game Center", "ВКонтакте"}}) {
    GameOptions o;
    o.platform = c.platform;
    o.lang = c.lang;
    start(o);
    authorizeWarning(run.game());
    EXPECT_TRUE(run.findText(c.service)) << c.platform << " " << c.lang;
    EXPECT_TRUE(run.findText(c.network)) << c.platform << " " << c.lang;
    // These marks are placeholders in the text; one still on screen would mean that a service name
    // was not filled in.
    EXPECT_FALSE(run.findText("##1"));
    EXPECT_FALSE(run.findText("##3"));
    ASSERT_FALSE(run.audio().plays.empty());
    // Compares the last nine characters, the length of "click.mp3", so the directory of the sound
    // does not matter.
    EXPECT_EQ(run.audio().plays.back().path.substr(run.audio().plays.back().path.size() - 9), "click.mp3");
  }
}

TEST_F(ScreensTest, DarkLayerAroundTheWarningSwallowsTouches) {
  start();
  authorizeWarning(run.game());
  // Both points lie near the corners, on the dark layer and not on the warning itself. The touch
  // must not reach the scene, and it must not close the warning either.
  run.tap(20, 20);
  run.tap(1340, 740);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(run.findText("ATTENTION"));
}

TEST_F(ScreensTest, CloseButtonEmptiesTheWarningAndStaysPut) {
  start();
  size_t before = run.engine().display().stage().numChildren();
  authorizeWarning(run.game());
  ASSERT_TRUE(run.tapImage("images/close-btn"));
  EXPECT_FALSE(run.findText("ATTENTION"));
  run.advance(50);
  EXPECT_EQ(run.currentScene(), "expozal");
  // Children are counted from 0, so the old count is the index of the first one added: the
  // warning's group. Closing takes out its contents but leaves the group on the stage.
  auto* group = static_cast<engine::Group*>(run.engine().display().stage().child(before));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->numChildren(), 0u);
}

TEST_F(ScreensTest, ContinueGoesThroughTheLoaderToTheFriendsAndLeavesAnEmptyGroup) {
  start();
  size_t before = run.engine().display().stage().numChildren();
  authorizeWarning(run.game());
  ASSERT_TRUE(run.tapText("CONTINUE"));
  run.advance(50);
  EXPECT_EQ(run.currentScene(), "friends");
  // A single entry means that friends was entered once, with the script parameter passed through
  // the loader, and that the tap did not also count as a touch on the scene beneath.
  EXPECT_EQ(log, (std::vector<std::string>{"friends.create friends"}));
  EXPECT_EQ(run.engine().scenes().find("expozal"), nullptr);
  ASSERT_EQ(run.engine().display().stage().numChildren(), before + 1);
  EXPECT_EQ(static_cast<engine::Group*>(run.engine().display().stage().child(before))->numChildren(), 0u);
}

TEST_F(ScreensTest, StepShowsOnlyAtItsOwnPlace) {
  struct Case {
    int step;
    const char* place;
    bool shown;
  };
  // Steps 1 to 9 have one place each, and the place must match exactly: step 3 waits for
  // "worldmap_after_sells" and stays hidden on "worldmap". The values 0, -1 and 10 lie outside the
  // steps and show nothing anywhere.
  for (Case c : {Case{3, "worldmap", false}, Case{3, "worldmap_after_sells", true}, Case{1, "worldmap", true},
                 Case{2, "san-francisco", true}, Case{2, "new-york", false}, Case{9, "worldmap", true},
                 Case{0, "worldmap", false}, Case{-1, "worldmap", false}, Case{10, "worldmap", false}}) {
    start();
    run.game().setSetting("tutorial_step", c.step);
    engine::Group& g = stageGroup();
    showTutorial(run.game(), g, c.place);
    EXPECT_EQ(g.numChildren() > 0, c.shown) << c.step << " " << c.place;
  }
}

TEST_F(ScreensTest, ContinueStoresTheNextStepAndShowsNothingMore) {
  start();
  engine::Group& g = stageGroup();
  showTutorial(run.game(), g, "worldmap");
  EXPECT_TRUE(run.findText("STEP 1 OF 9"));
  EXPECT_TRUE(run.findText("CONTINUE"));
  ASSERT_TRUE(run.tapText("CONTINUE"));
  // The next step is stored at the tap, before it is ever shown, so a player who leaves now goes
  // on with step 2 later.
  EXPECT_EQ(step(), 2);
  EXPECT_EQ(g.numChildren(), 0u);
  EXPECT_FALSE(has(events(), "completeTutorial"));
  showTutorial(run.game(), g, "worldmap");
  EXPECT_EQ(g.numChildren(), 0u);  // step 2 waits for its own place
}

// The last step has CLOSE in place of CONTINUE. It stores 10, one past the last step, which keeps
// the tutorial from showing again and marks it as completed.
TEST_F(ScreensTest, StepNineClosesAndCompletesTheTutorial) {
  start();
  run.game().setSetting("tutorial_step", 9);
  engine::Group& g = stageGroup();
  showTutorial(run.game(), g, "worldmap");
  EXPECT_FALSE(run.findText("CONTINUE"));
  ASSERT_TRUE(run.tapText("CLOSE"));
  EXPECT_EQ(step(), 10);
  EXPECT_TRUE(has(events(), "completeTutorial"));
  showTutorial(run.game(), g, "worldmap");
  EXPECT_EQ(g.numChildren(), 0u);
}

TEST_F(ScreensTest, CancelLeavesTheTutorialForGood) {
  start();
  run.game().setSetting("tutorial_step", 4);
  engine::Group& g = stageGroup();
  showTutorial(run.game(), g, "warehouse");
  // The point is 550, 588 on the stage. Cancelling stores -1, which matches no step, so the places
  // tried below all stay empty.
  run.tap(550, 768 - 180);  // the cancel area
  EXPECT_EQ(step(), -1);
  EXPECT_TRUE(has(events(), "leaveTutorial"));
  EXPECT_EQ(g.numChildren(), 0u);
  for (const char* place : {"worldmap", "san-francisco", "warehouse", "friends"}) {
    showTutorial(run.game(), g, place);
    EXPECT_EQ(g.numChildren(), 0u) << place;
  }
}

TEST_F(ScreensTest, TouchesOutsideTheTwoAreasDoNothing) {
  start();
  engine::Group& g = stageGroup();
  showTutorial(run.game(), g, "worldmap");
  size_t shown = g.numChildren();
  // The last point has the same x as the cancel tap but lies 80 higher, at y 508 against 588, so
  // it checks that the area has an upper edge.
  for (auto [x, y] : {std::pair{100.0, 100.0}, {1300.0, 700.0}, {650.0, 768.0 - 400}, {550.0, 768.0 - 260}}) {
    run.tap(x, y);
  }
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(g.numChildren(), shown);
  EXPECT_TRUE(log.empty());  // nothing reached the scene beneath
}

// The language is chosen at the start of the game, so it has to be in the options before start is
// called.
TEST_F(ScreensTest, RussianTutorialShowsTheRussianTexts) {
  GameOptions o;
  o.lang = "ru";
  start(o);
  engine::Group& g = stageGroup();
  showTutorial(run.game(), g, "worldmap");
  EXPECT_TRUE(run.findText("ШАГ 1 ИЗ 9"));
  EXPECT_TRUE(run.findText("ПРОДОЛЖИТЬ"));
}

// Pictures of the two overlays (build/screenshots/) for a person to look at.
TEST_F(ScreensTest, ScreenshotsOfTheWarningAndTheTutorial) {
  // The folder has to exist before the first picture is written; one left from an earlier run is
  // no error.
  std::filesystem::create_directories(VANDREL_BINARY_DIR "/screenshots");
  start();
  authorizeWarning(run.game());
  const std::string warning = VANDREL_BINARY_DIR "/screenshots/sign_in_warning.png";
  ASSERT_TRUE(run.engine().screenshot(warning));
  // The warning is closed first, or it would still lie on the stage in the second picture.
  ASSERT_TRUE(run.tapImage("images/close-btn"));
  showTutorial(run.game(), stageGroup(), "worldmap");
  const std::string tutorial = VANDREL_BINARY_DIR "/screenshots/tutorial_step1.png";
  ASSERT_TRUE(run.engine().screenshot(tutorial));
  // The size only rules out an empty or broken file; how the overlays look is not checked.
  EXPECT_GT(std::filesystem::file_size(warning), 1000u);
  EXPECT_GT(std::filesystem::file_size(tutorial), 1000u);
}
