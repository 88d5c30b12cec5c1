#include "engine/render/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/fs/folders.h"
#include "engine_fixture.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// A picture file of w by h pixels, PNG or JPEG by its name.
std::string picture(const testing_support::TempDir& dir, const std::string& name, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  std::string path = dir.file(name);
  if (name.ends_with(".jpg")) {
    IMG_SaveJPG(s, path.c_str(), 90);
  } else {
    IMG_SavePNG(s, path.c_str());
  }
  SDL_FreeSurface(s);
  return path;
}

}  // namespace

// The size comes from the file's header before the pixels are decoded; whoever asks for the
// pixels gets them whole.
TEST(ImageLibrary, SizeFromTheHeaderAndPixelsWhenAskedFor) {
  testing_support::TempDir dir;
  Console console;
  ImageLibrary images(dir.path(), console);
  for (const char* name : {"wide.png", "photo.jpg"}) {
    std::string path = picture(dir, name, 300, 170);
    auto size = images.size(path);
    ASSERT_TRUE(size) << name;
    EXPECT_EQ(size->w, 300);
    EXPECT_EQ(size->h, 170);
    SDL_Surface* s = images.surface(path);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->w, 300);
    EXPECT_EQ(s->format->format, uint32_t(SDL_PIXELFORMAT_RGBA32));
    EXPECT_TRUE(images.ready(path));
  }
  EXPECT_EQ(images.held(), 2u);
}

// A file whose header is fine but whose pixels are not: one console line, no pixels, no crash.
TEST(ImageLibrary, DamagedPixelsAfterAGoodHeaderAreMissing) {
  testing_support::TempDir dir;
  std::string good = picture(dir, "good.png", 40, 30);
  std::string text;
  ASSERT_TRUE(readFile(good, text));
  std::ofstream(dir.file("broken.png"), std::ios::binary) << text.substr(0, 33) << std::string(200, '\0');
  std::vector<std::string> lines;
  Console console;
  console.setSink([&](const std::string& s) { lines.push_back(s); });
  ImageLibrary images(dir.path(), console);
  EXPECT_TRUE(images.size("broken.png"));
  EXPECT_EQ(images.surface("broken.png"), nullptr);
  EXPECT_FALSE(images.size("broken.png"));
  EXPECT_EQ(images.surface("broken.png"), nullptr);
  EXPECT_EQ(lines.size(), 1u);
}

TEST(ImageLibrary, ReleaseKeepsWhatIsInUseAndDecodesAgainWhenAsked) {
  testing_support::TempDir dir;
  Console console;
  ImageLibrary images(dir.path(), console);
  std::string kept = picture(dir, "kept.png", 20, 20), gone = picture(dir, "gone.png", 20, 20);
  images.surface(kept);
  images.surface(gone);
  EXPECT_EQ(images.releaseExcept({kept}), std::vector<std::string>{gone});
  EXPECT_EQ(images.held(), 1u);
  EXPECT_NE(images.surface(gone), nullptr);
}

// Pictures no node shows any more go with the scene that showed them; one a node still shows
// stays.
TEST_F(EngineFixture, PicturesGoWithTheirScene) {
  testing_support::TempDir dir;
  std::string own = picture(dir, "scene.png", 64, 64), shared = picture(dir, "stage.png", 64, 64);
  eng.scenes().define("pictures", [this, own] {
    struct Pictures : Scene {
      Pictures(Engine& e, std::string p) : eng(e), path(std::move(p)) {}
      void create(const SceneParams&) override { eng.display().newImage(view(), path, 100, 100); }
      Engine& eng;
      std::string path;
    };
    return std::make_unique<Pictures>(eng, own);
  });
  eng.scenes().define("empty", [] { return std::make_unique<Scene>(); });
  d.newImage(nullptr, shared, 300, 100);
  eng.scenes().gotoScene("pictures");
  eng.advance(100);
  eng.render();
  EXPECT_EQ(eng.images().held(), 2u);
  eng.scenes().gotoScene("empty");
  eng.scenes().removeScene("pictures");
  eng.advance(100);
  EXPECT_EQ(eng.images().held(), 1u);
  eng.render();
  EXPECT_EQ(eng.renderer().stats().textures + eng.renderer().stats().atlasPages, 1u);
}

// Pictures let go before their decode began are never decoded: a screen that leaves before
// its pictures came (or a list scrolled past them) leaves no work and no pixels behind.
TEST(ImageLibrary, ReleaseLetsGoOfPicturesNotDecodedYet) {
  testing_support::TempDir dir;
  Console console;
  ImageLibrary images(dir.path(), console);
  std::vector<std::string> paths;
  for (int i = 0; i < 12; ++i) paths.push_back(picture(dir, "queued" + std::to_string(i) + ".png", 1200, 800));
  for (const std::string& p : paths) ASSERT_TRUE(images.size(p));
  EXPECT_EQ(images.releaseExcept({paths[0]}).size(), paths.size() - 1);
  EXPECT_TRUE(images.ready(paths[5])) << "no longer waited for";
  EXPECT_NE(images.surface(paths[0]), nullptr);
  EXPECT_EQ(images.held(), 1u);
  SDL_Surface* again = images.surface(paths[5]);  // asked again, decoded anew
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->w, 1200);
}
