#include <SDL.h>

#include <fstream>
#include <iterator>

#include "engine/render/filters.h"
#include "engine/widgets/scroll_view.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b, a;
};

class RenderTest : public EngineFixture {
 protected:
  Pixel at(int x, int y) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(eng.renderer().capture(px, w, h));
    size_t i = (size_t(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }
  // A solid 8 x 8 picture file in a temporary folder.
  std::string solidPng(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    return solidPicture(name, 8, 8, r, g, b);
  }
  std::string solidPicture(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::string path = ::testing::TempDir() + name;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
  }
  // A 4x-scaled sprite over a sheet of two 8 x 8 frames side by side: red, then blue.
  Sprite* redBlueSprite(const std::string& name) {
    std::string path = ::testing::TempDir() + name;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 8, 8}, right{8, 0, 8, 8};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    auto sheet = std::make_shared<ImageSheet>();
    sheet->path = path;
    sheet->frames = {{0, 0, 8, 8}, {8, 0, 8, 8}};
    Sprite* sp = d.newSprite(nullptr, sheet, {{"red", {1}, 500, 0}, {"blue", {2}, 500, 0}});
    sp->x = sp->y = 100;
    sp->xScale = sp->yScale = 4;
    return sp;
  }
};

}  // namespace

TEST_F(RenderTest, ShapesLandWhereTheTreeSaysWithTheirColour) {
  Rect* r = d.newRect(nullptr, 100, 100, 40, 40);
  r->setFillColor(1, 0, 0);
  Rect* half = d.newRect(nullptr, 300, 100, 40, 40);
  half->setFillColor(0, 0, 1, 0.5);
  eng.render();
  Pixel p = at(100, 100);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(at(130, 130).r, 0);  // outside
  Pixel h = at(300, 100);
  EXPECT_NEAR(h.b, 128, 2);
}

TEST_F(RenderTest, ContentAreaScalesToTheScreen) {
  Engine big({.screenWidth = 2732, .screenHeight = 1536});
  EXPECT_EQ(big.display().screen().artSuffix(), "@2x");
  EXPECT_DOUBLE_EQ(big.display().contentWidth(), 1366);
  Rect* r = big.display().newRect(nullptr, 100, 100, 10, 10);
  r->setFillColor(0, 1, 0);
  big.render();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(big.renderer().capture(px, w, h));
  EXPECT_EQ(w, 2732);
  EXPECT_EQ(px[(size_t(200) * w + 200) * 4 + 1], 255);
  EXPECT_EQ(Engine({.screenWidth = 960, .screenHeight = 640}).display().screen().artSuffix(), "");
}

TEST_F(RenderTest, TextIsDrawnOnceUntilItChanges) {
  Text* t = d.newText(nullptr, {.text = "Ставка принята", .fontSize = 30, .x = 400, .y = 300});
  eng.render();
  uint64_t drawn = eng.renderer().stats().textRenders;
  EXPECT_EQ(drawn, 1u);
  t->x = 500;
  t->setFillColor(1, 0, 0);
  eng.render();
  EXPECT_EQ(eng.renderer().stats().textRenders, drawn);
  t->setText("Ставка 100");
  eng.render();
  EXPECT_EQ(eng.renderer().stats().textRenders, drawn + 1);
}

TEST_F(RenderTest, MissingImageIsAVisiblePlaceholder) {
  d.newImageRect(nullptr, "images/not-there.png", 100, 100)->x = 200;
  eng.render();
  Pixel corner = at(160, 5);  // away from the diagonals
  EXPECT_EQ(corner.r, 255);
  EXPECT_EQ(corner.b, 255);
  EXPECT_EQ(console.size(), 1u);
}

TEST_F(RenderTest, ContainersClipTheirChildren) {
  Container* c = d.newContainer(nullptr, 50, 50);
  c->x = c->y = 100;  // 75..125
  d.newRect(c, 0, 0, 300, 300)->setFillColor(1, 1, 0);
  eng.render();
  EXPECT_EQ(at(100, 100).r, 255);
  EXPECT_EQ(at(140, 100).r, 0);
}

TEST_F(RenderTest, FiltersRunOnTheCpuOncePerChange) {
  std::string red = solidPng("red.bmp", 255, 0, 0);
  Image* plain = d.newImageRect(nullptr, red, 40, 40);
  plain->x = plain->y = 50;
  Image* grey = d.newImageRect(nullptr, red, 40, 40);
  grey->x = 150, grey->y = 50;
  grey->setFillEffect("filter.grayscale");
  double seen = -1;
  eng.filters().registerFilter("filter", "swap", [&](PixelBuffer& px, const FillEffect& e) {
    seen = e.param("intensity");
    for (size_t i = 0; i < px.rgba.size(); i += 4) std::swap(px.rgba[i], px.rgba[i + 2]);
  });
  Image* custom = d.newImageRect(nullptr, red, 40, 40);
  custom->x = 250, custom->y = 50;
  custom->setFillEffect("filter.custom.swap");
  custom->setEffectParam("intensity", 30);
  eng.render();
  eng.render();
  EXPECT_EQ(at(50, 50).r, 255);
  Pixel g = at(150, 50);
  EXPECT_EQ(g.r, g.g);
  EXPECT_NEAR(g.r, 76, 1);
  EXPECT_EQ(at(250, 50).b, 255);
  EXPECT_DOUBLE_EQ(seen, 30);
  EXPECT_EQ(eng.renderer().stats().filterRuns, 2u);
  custom->setEffectParam("intensity", 31);
  eng.render();
  EXPECT_EQ(eng.renderer().stats().filterRuns, 3u);
}

TEST_F(RenderTest, MultiplyBlendDarkens) {
  d.newRect(nullptr, 100, 100, 50, 50)->setFillColor(1, 1, 1);
  Rect* m = d.newRect(nullptr, 100, 100, 50, 50);
  m->setFillColor(0.5, 1, 0);
  m->blendMode = BlendMode::Multiply;
  eng.render();
  Pixel p = at(100, 100);
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_EQ(p.g, 255);
  EXPECT_EQ(p.b, 0);
}

TEST(Filters, HueTurnsAndGreyKeepsLuminance) {
  PixelBuffer px{1, 1, {200, 40, 40, 255}};
  PixelBuffer same = px;
  hueRotate(same, 0);
  EXPECT_EQ(same.rgba, px.rgba);
  PixelBuffer turned = px;
  hueRotate(turned, 360);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(turned.rgba[i], px.rgba[i], 1);
  PixelBuffer green = px;
  hueRotate(green, 120);
  EXPECT_GT(green.rgba[1], green.rgba[0]);
  grayscale(px);
  EXPECT_EQ(px.rgba[0], px.rgba[1]);
  EXPECT_EQ(px.rgba[3], 255);
}

TEST_F(RenderTest, UnchangedFramesAreNotDrawnAgainButChangesAre) {
  Rect* r = d.newRect(nullptr, 100, 100, 40, 40);
  r->setFillColor(1, 0, 0);
  Group* g = d.newGroup();
  Rect* inner = d.newRect(g, 300, 100, 40, 40);
  eng.render();
  eng.render();
  EXPECT_EQ(eng.renderer().stats().framesSkipped, 1u);
  r->setFillColor(0, 1, 0);
  eng.render();
  EXPECT_EQ(at(100, 100).g, 255);
  g->x = 100;  // a parent's move counts too
  eng.render();
  EXPECT_EQ(at(400, 100).r, 255);
  inner->removeSelf();
  eng.render();
  EXPECT_EQ(at(400, 100).r, 0);
  EXPECT_EQ(eng.renderer().stats().framesSkipped, 1u);
}

TEST_F(RenderTest, SpritesDrawTheirFrameAndRotatedPicturesStillLand) {
  Sprite* sp = redBlueSprite("sheet.bmp");
  eng.render();
  EXPECT_EQ(at(100, 100).r, 255);
  sp->setSequence("blue");
  eng.render();
  EXPECT_EQ(at(100, 100).b, 255);
  EXPECT_EQ(at(100, 100).r, 0);
  sp->rotation = 45;  // drawn as triangles now
  eng.render();
  EXPECT_EQ(at(100, 100).b, 255);
  EXPECT_EQ(at(100, 120).b, 255);  // the diamond reaches further down than the square did
}

TEST_F(RenderTest, FilteredSpriteFollowsItsFrame) {
  // Greyed: each frame keeps its own grey.
  Sprite* sp = redBlueSprite("grey-sheet.bmp");
  sp->setFillEffect("filter.grayscale");
  eng.render();
  int redGrey = at(100, 100).r;
  eng.render();
  EXPECT_EQ(eng.renderer().stats().filterRuns, 1u);
  sp->setSequence("blue");
  eng.render();
  EXPECT_EQ(eng.renderer().stats().filterRuns, 2u);
  EXPECT_LT(at(100, 100).r, redGrey);
  EXPECT_EQ(at(100, 100).r, at(100, 100).b);
}

// Fills, masks, texts and small pictures share the atlas's pages: a run of them is one draw
// call, drawn in the tree's order, and only a change of blend mode or clip starts another.
TEST_F(RenderTest, RunsSharingAPageGoInOneCallInTheTreeOrder) {
  std::string blue = solidPng("blue.bmp", 0, 0, 255);
  d.newRect(nullptr, 100, 100, 60, 60)->setFillColor(1, 0, 0);
  d.newText(nullptr, {.text = "WWW", .fontSize = 40, .x = 100, .y = 100})->setFillColor(0, 1, 0);
  Image* picture = d.newImageRect(nullptr, blue, 20, 20);
  picture->x = picture->y = 100;
  d.newRoundedRect(nullptr, 200, 100, 60, 60, 8)->setFillColor(1, 1, 0);
  d.newRect(nullptr, 220, 100, 20, 20)->setFillColor(1, 0, 1);
  eng.render();
  EXPECT_EQ(eng.renderer().stats().drawCalls, 1u);
  Pixel middle = at(100, 100);  // the picture on top of the text on top of the red square
  EXPECT_EQ(middle.b, 255);
  EXPECT_EQ(middle.r, 0);
  EXPECT_EQ(at(220, 100).r, 255);  // the magenta square over the yellow rounded one
  EXPECT_EQ(at(220, 100).g, 0);
  EXPECT_EQ(at(180, 100).g, 255);

  Rect* dark = d.newRect(nullptr, 400, 100, 40, 40);
  dark->blendMode = BlendMode::Multiply;
  Container* clip = d.newContainer(nullptr, 50, 50);
  clip->x = clip->y = 500;
  d.newRect(clip, 0, 0, 300, 300);
  d.newRect(nullptr, 600, 100, 40, 40);
  eng.render();
  EXPECT_EQ(eng.renderer().stats().drawCalls, 4u);
}

// An opaque picture over the whole screen hides what came before it: that is not drawn, nor is
// the screen cleared first, and what comes after it is drawn as usual.
TEST_F(RenderTest, AnOpaquePictureOverTheWholeScreenDropsWhatItHides) {
  d.newRect(nullptr, 683, 384, 1366, 768)->setFillColor(1, 0, 0);
  d.newRect(nullptr, 100, 100, 40, 40)->setFillColor(0, 0, 1);
  // Large enough for a texture of its own rather than a place on a shared page.
  std::string green = solidPicture("cover-green.bmp", 683, 384, 0, 255, 0);
  Image* cover = d.newImageRect(nullptr, green, 1366, 768);
  cover->x = 683, cover->y = 384;
  eng.render();
  EXPECT_EQ(eng.renderer().stats().drawCalls, 1u);
  EXPECT_EQ(at(100, 100).g, 255);
  EXPECT_EQ(at(100, 100).b, 0);
  d.newRect(nullptr, 300, 300, 40, 40)->setFillColor(0, 0, 1);
  eng.render();
  EXPECT_EQ(eng.renderer().stats().drawCalls, 2u);
  EXPECT_EQ(at(300, 300).b, 255);
  cover->alpha = 0.5;  // no longer hides what is under it
  eng.render();
  EXPECT_NEAR(at(100, 100).b, 128, 2);
  EXPECT_NEAR(at(600, 600).r, 128, 2);
}

// A tint is made at the size shown and shared by every node that shows the same picture under
// the same filter and parameters at that size.
TEST_F(RenderTest, TintsAreMadeAtTheSizeShownAndShared) {
  std::string red = solidPng("big-red.bmp", 255, 0, 0);
  std::vector<std::pair<int, int>> sizes;
  eng.filters().registerFilter("filter", "note", [&](PixelBuffer& px, const FillEffect&) {
    sizes.emplace_back(px.width, px.height);
  });
  for (int i = 0; i < 3; ++i) {
    Image* img = d.newImageRect(nullptr, red, i < 2 ? 30 : 60, i < 2 ? 20 : 40);
    img->x = 100 + 100 * i;
    img->y = 100;
    img->setFillEffect("filter.custom.note");
    img->setEffectParam("angle", 90);
  }
  eng.render();
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{30, 20}, {60, 40}}));
  EXPECT_EQ(at(100, 100).r, 255);
  EXPECT_EQ(at(300, 100).r, 255);
}

// While a tinted node's size changes every frame (a zoom), it is drawn from one tint of the
// whole picture instead of a new tint a frame; once it rests, it gets one at its size.
TEST_F(RenderTest, AZoomingTintIsNotMadeAgainEveryFrame) {
  std::string red = solidPng("zoom-red.bmp", 255, 0, 0);
  Image* img = d.newImageRect(nullptr, red, 40, 40);
  img->x = img->y = 200;
  img->setFillEffect("filter.grayscale");
  eng.render();
  EXPECT_EQ(eng.renderer().stats().filterRuns, 1u);
  for (int i = 1; i <= 10; ++i) {
    img->xScale = img->yScale = 1 + 0.1 * i;
    eng.render();
  }
  EXPECT_EQ(eng.renderer().stats().filterRuns, 2u);
  EXPECT_EQ(at(200, 200).r, at(200, 200).g);  // still grey
  Rect* other = d.newRect(nullptr, 600, 100, 10, 10);  // frames that are drawn again
  for (int i = 0; i < 3; ++i) {
    other->x += 1;
    eng.render();
  }
  EXPECT_EQ(eng.renderer().stats().filterRuns, 3u);
}

// A turned picture keeps its colour and transparency (its own quad carries them).
TEST_F(RenderTest, TurnedPictureKeepsItsAlpha) {
  std::string white = solidPng("white.bmp", 255, 255, 255);
  Image* img = d.newImageRect(nullptr, white, 80, 80);
  img->x = img->y = 200;
  img->rotation = 30;
  img->alpha = 0.5;
  eng.render();
  EXPECT_NEAR(at(200, 200).r, 128, 2);
}

// A picture or a text outside the screen, or clipped away by its container, is not made into
// a texture (nor waited for): only what is seen costs the frame.
TEST_F(RenderTest, WhatLiesOutsideTheScreenOrItsClipMakesNoTexture) {
  std::string big = solidPicture("off-screen.bmp", 600, 600, 0, 0, 255);  // a texture of its own
  Image* far = d.newImageRect(nullptr, big, 300, 300);
  far->x = 2000, far->y = 300;
  Container* clip = d.newContainer(nullptr, 100, 100);
  clip->x = clip->y = 200;
  Image* clipped = d.newImageRect(clip, big, 300, 300);
  clipped->y = 400;
  Text* below = d.newText(clip, {.text = "BELOW", .fontSize = 30, .y = 300});
  Rect* nudged = d.newRect(nullptr, 10, 10, 4, 4);
  // A frame's own textures are counted as the next drawn frame begins.
  auto texturesMade = [&] {
    eng.render();
    nudged->x += 1;
    eng.render();
    return eng.renderer().stats().textures;
  };
  EXPECT_EQ(texturesMade(), 0u);
  EXPECT_EQ(eng.renderer().stats().textRenders, 0u);
  EXPECT_EQ(at(683, 300).b, 0);
  below->y = 0;
  far->x = 683;
  EXPECT_EQ(texturesMade(), 1u);
  EXPECT_EQ(eng.renderer().stats().textRenders, 1u);
  EXPECT_EQ(at(683, 300).b, 255);
}

TEST_F(RenderTest, ScrollViewBackgroundIsOptional) {
  ScrollViewOptions o;
  o.x = o.y = 200;
  o.backgroundColor = {0, 1, 0, 1};
  newScrollView(eng, nullptr, o);
  o.x = 400;
  o.hideBackground = true;
  newScrollView(eng, nullptr, o);
  eng.render();
  EXPECT_EQ(at(200, 200).g, 255);
  EXPECT_EQ(at(400, 200).g, 0);
}
