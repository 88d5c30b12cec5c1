// A window keeps the frame it showed while nothing changes: a frame that would look like the
// last one drawn is neither drawn nor shown. A change in the tree, an expose or a resize by
// the desktop, and a screenshot are drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/harness/desktop_window.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/sdl_renderer.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// A window of the video driver the tests run with, and its renderer.
struct TestWindow {
  SdlSubsystems video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
  WindowHandle window;
  RendererHandle renderer;
  TestWindow() {
    window.reset(SDL_CreateWindow("frames", 0, 0, 1366, 768, 0));
    if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
};

class WindowFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.renderer) << SDL_GetError();
    eng.setRenderer(makeWindowRenderer(eng, w.renderer.get()));
  }
  // One frame as the window's loop runs it.
  void frame() {
    eng.advance(kFrameMsCeil);
    eng.render();
    eng.renderer().present();
  }
  uint64_t drawn() {
    const RenderStats& s = eng.renderer().stats();
    return s.frames - s.framesSkipped - s.framesWaited;
  }
  void windowEvent(DesktopWindow& desktop, Uint8 event) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = event;
    ev.window.data1 = 1366;
    ev.window.data2 = 768;
    EXPECT_TRUE(desktop.handle(ev));
  }

  TestWindow w;
  Engine eng;
};

TEST_F(WindowFrames, AStillScreenIsKeptAndAChangeAnExposeOrAResizeIsDrawn) {
  Rect* r = eng.display().newRect(nullptr, 100, 100, 40, 40);
  r->setFillColor(1, 0, 0);
  frame();
  EXPECT_EQ(drawn(), 1u);
  frame();
  frame();
  EXPECT_EQ(drawn(), 1u) << "nothing changed";
  r->x += 1;
  frame();
  EXPECT_EQ(drawn(), 2u);
  frame();
  EXPECT_EQ(drawn(), 2u);

  DesktopWindow desktop(w.window.get(), w.renderer.get(), eng, "");
  for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    const uint64_t before = drawn();
    windowEvent(desktop, event);
    frame();
    EXPECT_EQ(drawn(), before + 1) << int(event);
    frame();
    EXPECT_EQ(drawn(), before + 1) << int(event);
  }
}

// A screenshot reads the frame back, so it is drawn whole even when the window kept its frame.
TEST_F(WindowFrames, AScreenshotIsDrawnEvenWhenNothingChanged) {
  eng.display().newRect(nullptr, 100, 100, 40, 40)->setFillColor(0, 1, 0);
  frame();
  frame();
  const uint64_t before = drawn();
  testing_support::TempDir dir;
  EXPECT_TRUE(eng.screenshot(dir.file("still.png")));
  EXPECT_EQ(drawn(), before + 1);
  std::vector<uint8_t> px;
  int width = 0, height = 0;
  ASSERT_TRUE(eng.renderer().capture(px, width, height));
  const size_t at = (size_t(100) * width + 100) * 4;
  EXPECT_EQ(px[at + 1], 255);
  EXPECT_EQ(px[at], 0);
}

}  // namespace
