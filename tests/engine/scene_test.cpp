/*
 * Tests how scenes are entered, hidden, removed and rebuilt, and how scene parameters convert
 * between kinds. The fixture defines factories for scenes a, b and c, and their handlers append to
 * one shared log, so a test checks order by comparing that list. A change asked for with gotoScene
 * is carried out in eng.frame(), so tests step a frame before looking at its result. The map of
 * raw pointers lets a test reach the newest instance of a scene and set its hooks.
 */
#include "engine_fixture.h"

using namespace engine;

namespace {

// A scene that logs its handlers and builds one button covering the screen.
class LogScene : public Scene {
 public:
  LogScene(std::string tag, std::vector<std::string>& log, Engine& eng)
      : tag_(std::move(tag)), log_(log), eng_(eng) {}
  void create(const SceneParams& p) override {
    log_.push_back(tag_ + ".create" + (p.has("n") ? ":" + p.str("n") : ""));
    // Rects are placed by their centre: 683, 384 with size 1366 x 768 covers 0..1366 by 0..768, so
    // the taps at 10, 10 land on it.
    Rect* r = eng_.display().newRect(view(), 683, 384, 1366, 768);
    r->addTouchListener([this](const TouchEvent& e) {
      if (e.phase == TouchPhase::Began) log_.push_back(tag_ + ".touched");
      // The hook may ask for this scene's removal, so it runs last; only a constant return follows
      // it and no member is read afterwards.
      if (onTouch) onTouch();
      return true;
    });
  }
  void show(const SceneParams&) override { log_.push_back(tag_ + ".show"); }
  void hide() override {
    log_.push_back(tag_ + ".hide");
    // Calls back into the scene manager while it is still inside its own hide step.
    if (removeOnHide) eng_.scenes().removeScene(sceneName());
  }
  void destroy() override { log_.push_back(tag_ + ".destroy"); }
  std::function<void()> onTouch;
  bool removeOnHide = false;

 private:
  std::string tag_;
  std::vector<std::string>& log_;
  Engine& eng_;
};

class SceneTest : public EngineFixture {
 protected:
  SceneTest() {
    for (const char* n : {"a", "b", "c"}) {
      // n is copied because the loop variable changes; the literal it points to outlives the
      // fixture. The raw pointer is noted before ownership passes on, so it is valid only while
      // that instance lives, and a rebuild overwrites it.
      eng.scenes().define(n, [this, n] {
        auto s = std::make_unique<LogScene>(n, log, eng);
        made[n] = s.get();
        return s;
      });
    }
  }
  // Scenes write to log from their handlers, and log dies before the base fixture that holds the
  // engine, so the scenes have to go first.
  ~SceneTest() override { eng.scenes().removeAll(); }
  std::vector<std::string> log;
  std::map<std::string, LogScene*> made;
};

}  // namespace

TEST_F(SceneTest, ChangesWaitForTheNextFrameAndRunInOrder) {
  eng.scenes().gotoScene("a", SceneParams().set("n", 7));
  EXPECT_TRUE(log.empty());
  eng.frame();
  eng.scenes().gotoScene("b");
  eng.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.create:7", "a.show", "a.hide", "b.create", "b.show"}));
  EXPECT_EQ(eng.scenes().currentName(), "b");
  // A scene that was left stays built; only its view is switched off.
  EXPECT_FALSE(eng.scenes().find("a")->view()->isVisible);
}

TEST_F(SceneTest, TwoChangesInOneFrame) {
  eng.scenes().gotoScene("a");
  eng.frame();
  log.clear();
  eng.scenes().gotoScene("b");
  eng.scenes().gotoScene("c");
  eng.frame();
  // Requests are queued, not merged into the last one: b gets its full create, show and hide
  // although no frame ended on it.
  EXPECT_EQ(log, (std::vector<std::string>{"a.hide", "b.create", "b.show", "b.hide", "c.create",
                                           "c.show"}));
  EXPECT_EQ(eng.scenes().currentName(), "c");
}

TEST_F(SceneTest, LeavingSceneStopsTakingInputAtOnce) {
  eng.scenes().gotoScene("a");
  eng.frame();
  input.tap(10, 10);
  eng.scenes().gotoScene("b");
  input.tap(10, 10);  // same frame: a is leaving, b not there yet
  eng.frame();
  input.tap(10, 10);
  // Three taps give one touch each for a and b; the middle one reaches neither.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.touched"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.touched"), 1);
}

TEST_F(SceneTest, RemovedSceneIsBuiltAfreshOnNextEntry) {
  eng.scenes().gotoScene("a");
  eng.frame();
  eng.scenes().gotoScene("b");
  eng.frame();
  LogScene* first = made["a"];
  eng.scenes().removeScene("a");
  EXPECT_EQ(eng.scenes().find("a"), nullptr);
  eng.scenes().gotoScene("a");
  eng.frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.create"), 2);
  EXPECT_NE(made["a"], nullptr);
  (void)first;
  // Going back to b, which was only hidden, shows it without building it again.
  eng.scenes().gotoScene("b");
  eng.frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.create"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.show"), 2);
}

TEST_F(SceneTest, SceneRemovingItselfOnHide) {
  eng.scenes().gotoScene("a");
  eng.frame();
  made["a"]->removeOnHide = true;
  eng.scenes().gotoScene("b");
  eng.frame();
  EXPECT_EQ(eng.scenes().find("a"), nullptr);
  // The removal asked for during hide is done before the next scene is built, so a.destroy comes
  // ahead of b.create.
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.show", "a.hide", "a.destroy", "b.create",
                                           "b.show"}));
}

TEST_F(SceneTest, ButtonRemovingItsOwnSceneFromItsHandler) {
  eng.scenes().gotoScene("a");
  eng.frame();
  made["a"]->onTouch = [this] { eng.scenes().removeScene("a"); };
  bool fired = false;
  // The timer belongs to the scene's owner. It is due after 10 ms, and advancing 100 ms without it
  // firing shows that it went with the scene.
  eng.timers().performWithDelay(eng.scenes().find("a")->owner(), 10,
                                [&](const TimerEvent&) { fired = true; });
  input.tap(10, 10);
  eng.advance(100);
  EXPECT_FALSE(fired);
  EXPECT_EQ(eng.scenes().currentName(), "");
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.destroy"), 1);
}

TEST_F(SceneTest, RemoveHiddenKeepsTheCurrentScene) {
  eng.scenes().gotoScene("a");
  eng.frame();
  eng.scenes().gotoScene("b");
  eng.frame();
  eng.scenes().gotoScene("c");
  eng.frame();
  eng.scenes().removeHidden();
  EXPECT_EQ(eng.scenes().find("a"), nullptr);
  EXPECT_EQ(eng.scenes().find("b"), nullptr);
  EXPECT_NE(eng.scenes().find("c"), nullptr);
}

TEST_F(SceneTest, StageObjectsDrawAboveScenes) {
  eng.scenes().gotoScene("a");
  eng.frame();
  std::vector<std::string> top;
  // Covers 0..20 on both axes, under the tap. It is made before b, so b's later, screen-wide
  // button would win if creation order alone decided.
  recordingRect(nullptr, 10, 10, 20, 20, top, "overlay");
  eng.scenes().gotoScene("b");
  eng.frame();
  input.tap(10, 10);
  EXPECT_EQ(top.size(), 2u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.touched"), 0);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndChangesNothing) {
  eng.scenes().gotoScene("a");
  eng.frame();
  eng.scenes().gotoScene("nowhere");
  eng.frame();
  EXPECT_EQ(eng.scenes().currentName(), "a");
  input.tap(10, 10);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.touched"), 1);
  EXPECT_FALSE(console.empty());
}

TEST(SceneParamsTest, ReadsValuesOfEachKind) {
  SceneParams p;
  p.set("from", "win").set("row", 3).set("flag", true).set("num", "12.5");
  EXPECT_EQ(p.str("from"), "win");
  // The integer 3 reads back as text and as a number, and the text 12.5 reads as a number; an
  // absent name gives the caller's default.
  EXPECT_EQ(p.str("row"), "3");
  EXPECT_DOUBLE_EQ(p.num("row"), 3);
  EXPECT_DOUBLE_EQ(p.num("num"), 12.5);
  EXPECT_TRUE(p.flag("flag"));
  EXPECT_EQ(p.str("missing", "-"), "-");
}
