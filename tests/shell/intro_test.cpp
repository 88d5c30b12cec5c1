/*
 * Plays the intro on the engine's own clock and checks the logos, the sounds and the change to the
 * world map. showLogo() sets everything going, and after that time passes only through
 * eng.advance(), so the tests can look at exact moments.
 */
#include "shell/screens/intro.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

using namespace vandrel;

namespace {

struct IntroTest : ::testing::Test {
  // The order matters: each member is built from those above it and destroyed before them.
  engine::Engine eng;
  engine::RecordingAudio audio{eng.clock()};
  Sounds sounds{audio, eng.timers()};
  Intro intro{eng, sounds};
  IntroTest() {
    sounds.load();
    // The intro opens its next scene by name, so an empty one must be defined under it.
    eng.scenes().define("worldmap", [] { return std::make_unique<engine::Scene>(); });
  }
  // Scenes are removed here, while the sounds and the intro still exist; the members are destroyed
  // only after this body.
  ~IntroTest() override { eng.scenes().removeAll(); }
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (auto& p : audio.plays) out.push_back(p.path);
    return out;
  }
  engine::Node* stageChild(const std::string& path) {
    auto& stage = eng.display().stage();
    for (size_t i = 0; i < stage.numChildren(); ++i) {
      // Children that are not images are skipped, and null is returned when no image has the path.
      auto* img = dynamic_cast<engine::Image*>(stage.child(i));
      if (img && img->path() == path) return img;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(IntroTest, WorldMapOpensAtFiveThousandTenMillisecondsWithTheMusic) {
  intro.showLogo();
  EXPECT_EQ(played(), (std::vector<std::string>{"sounds/logo.mp3"}));
  EXPECT_EQ(audio.loaded.back(), "stream:sounds/logo.mp3");
  // One millisecond before the change is due, neither the scene nor the music may have started.
  eng.advance(5009);
  EXPECT_EQ(eng.scenes().currentName(), "");
  EXPECT_FALSE(audio.isPlaying(engine::kMusicChannel));
  eng.advance(34);  // the timer's frame, then the frame that applies the change
  EXPECT_EQ(eng.scenes().currentName(), "worldmap");
  EXPECT_TRUE(audio.isPlaying(engine::kMusicChannel));
  EXPECT_EQ(played().back(), "sounds/main.mp3");
}

TEST_F(IntroTest, LogosFadeInThenOutAndEndTransparent) {
  intro.showLogo();
  engine::Node* first = stageChild("images/zarvell.png");
  engine::Node* second = stageChild("images/pellark.png");
  ASSERT_TRUE(first && second);
  double w = eng.display().contentWidth();
  // The second logo starts beyond the right edge and slides to its place while fading in.
  EXPECT_EQ(second->x, w + 100);
  EXPECT_EQ(first->alpha, 0);
  eng.advance(2000);
  EXPECT_DOUBLE_EQ(first->alpha, 1);
  EXPECT_DOUBLE_EQ(second->alpha, 1);
  EXPECT_DOUBLE_EQ(second->x, w / 2 + 285);
  eng.advance(2000);  // 4000: not fading yet
  EXPECT_DOUBLE_EQ(first->alpha, 1);
  eng.advance(1100);
  EXPECT_EQ(first->alpha, 0);
  EXPECT_EQ(second->alpha, 0);
  // Nothing of the intro takes a touch.
  EXPECT_TRUE(eng.input().hitTest({w / 2, 384}).empty());
}

TEST_F(IntroTest, SoundOffPlaysSilently) {
  // The flag silences the plays but must not hold up the change of scene.
  sounds.sound = 0;
  intro.showLogo();
  eng.advance(6000);
  EXPECT_EQ(eng.scenes().currentName(), "worldmap");
  EXPECT_TRUE(audio.plays.empty());
}
