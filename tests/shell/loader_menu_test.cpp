#include <gtest/gtest.h>

#include "engine/engine.h"
#include "shell/screens/back_key.h"
#include "shell/screens/loader_scene.h"
#include "shell/screens/menu_scene.h"

using namespace vandrel;

namespace {

bool hasImage(const engine::Node* n, const std::string& path) {
  if (n->kind() == engine::NodeKind::Image && static_cast<const engine::Image*>(n)->path() == path) return true;
  if (auto* g = dynamic_cast<const engine::Group*>(n)) {
    for (size_t i = 0; i < g->numChildren(); ++i)
      if (hasImage(g->child(i), path)) return true;
  }
  return false;
}

// A main scene as the game builds them: discards the loader on create, holds the back key
// and removes itself on hide.
class MainScene final : public engine::Scene {
 public:
  MainScene(engine::Engine& eng, const int& location, std::vector<engine::SceneParams>& seen)
      : eng_(eng), back_(eng, location), seen_(seen) {}
  void create(const engine::SceneParams& p) override {
    eng_.scenes().removeScene("loader");
    seen_.push_back(p);
    back_.installLater(owner());
  }
  void hide() override {
    back_.remove();
    eng_.scenes().removeScene(sceneName());
  }

 private:
  engine::Engine& eng_;
  BackKey back_;
  std::vector<engine::SceneParams>& seen_;
};

struct LoaderMenuTest : ::testing::Test {
  engine::Engine eng;
  int location = 0;
  std::map<std::string, std::vector<engine::SceneParams>> entries;

  LoaderMenuTest() {
    eng.scenes().define("loader", [this] { return std::make_unique<LoaderScene>(eng); });
    eng.scenes().define("menu", [this] { return std::make_unique<MenuScene>(eng, location); });
    for (const char* n : {"game", "friends", "worldmap", "warehouse", "expozal", "choose_container"}) {
      eng.scenes().define(n, [this, n] { return std::make_unique<MainScene>(eng, location, entries[n]); });
    }
  }
  ~LoaderMenuTest() override { eng.scenes().removeAll(); }

  void go(const std::string& name, engine::SceneParams p = {}) {
    eng.scenes().gotoScene(name, std::move(p));
    eng.advance(50);
  }
  bool back() { return eng.input().key({.keyName = "back", .phase = engine::KeyPhase::Up}); }
};

}  // namespace

TEST_F(LoaderMenuTest, LoaderPassesEveryParameterOnToTheTarget) {
  go("loader", engine::SceneParams().set("script", "friends").set("friend", 42));
  EXPECT_EQ(eng.scenes().currentName(), "friends");
  ASSERT_EQ(entries["friends"].size(), 1u);
  EXPECT_EQ(entries["friends"][0].str("script"), "friends");
  EXPECT_EQ(entries["friends"][0].num("friend"), 42);
  EXPECT_EQ(eng.scenes().find("loader"), nullptr);
}

TEST_F(LoaderMenuTest, LoaderWithoutParametersGoesToTheGameWithoutParameters) {
  go("loader");
  EXPECT_EQ(eng.scenes().currentName(), "game");
  ASSERT_EQ(entries["game"].size(), 1u);
  EXPECT_TRUE(entries["game"][0].empty());
}

TEST_F(LoaderMenuTest, LoaderDiscardsTheMainScenesSoTheTargetIsBuiltAfresh) {
  go("friends");
  go("worldmap");
  go("loader", engine::SceneParams().set("script", "friends"));
  EXPECT_EQ(entries["friends"].size(), 2u);  // created twice: the first one was discarded
  EXPECT_EQ(eng.scenes().find("worldmap"), nullptr);
}

TEST_F(LoaderMenuTest, MenuShowsItsBackgroundAndNoControls) {
  go("menu");
  EXPECT_EQ(eng.scenes().currentName(), "menu");
  EXPECT_TRUE(hasImage(&eng.display().stage(), "images/bg1@2x.jpg"));
}

TEST_F(LoaderMenuTest, BackKeyWaitsHalfASecondThenIsConsumedUntilTheCreditsWereSeen) {
  go("worldmap");  // 50 ms in
  EXPECT_FALSE(back());
  eng.advance(449);
  EXPECT_FALSE(back());  // 499 ms: not installed yet
  eng.advance(20);
  EXPECT_TRUE(back());  // consumed, nothing else
  eng.advance(100);
  EXPECT_EQ(eng.scenes().currentName(), "worldmap");
  EXPECT_FALSE(eng.input().key({.keyName = "back", .phase = engine::KeyPhase::Down}));
  EXPECT_FALSE(eng.input().key({.keyName = "menu", .phase = engine::KeyPhase::Up}));

  location = 3;
  EXPECT_FALSE(back());  // the platform's own handling follows
  eng.advance(100);
  EXPECT_EQ(eng.scenes().currentName(), "menu");
  EXPECT_EQ(eng.scenes().find("worldmap"), nullptr);
}

TEST_F(LoaderMenuTest, BackKeyInTheMenuEntersAFreshMenu) {
  location = 3;
  go("menu");
  eng.advance(500);
  back();
  eng.advance(100);
  EXPECT_EQ(eng.scenes().currentName(), "menu");
  eng.advance(500);
  back();
  eng.advance(100);
  EXPECT_EQ(eng.scenes().currentName(), "menu");
}

TEST_F(LoaderMenuTest, TenScenesLeaveOneHandlerSoOneBackPressMakesOneTrip) {
  location = 3;
  const char* names[] = {"worldmap", "warehouse", "friends", "expozal", "choose_container"};
  for (int i = 0; i < 10; ++i) {
    go(names[i % 5]);
    if (i % 2) eng.advance(600);  // some stay long enough to install theirs, some do not
  }
  eng.advance(600);
  int loaderTrips = 0;
  eng.scenes().define("loader", [&] {
    ++loaderTrips;
    return std::make_unique<LoaderScene>(eng);
  });
  back();
  eng.advance(100);
  EXPECT_EQ(loaderTrips, 1);
  EXPECT_EQ(eng.scenes().currentName(), "menu");
}
