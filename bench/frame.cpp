// Frame cost. The offscreen cases time the software target (headless runs and tests), which
// skips a frame that looks like the one before, as a window does (bench_idle_window measures
// that). The window cases draw every frame whole through the renderer a window uses, as the
// player's frames are drawn while something moves: the same 2,000-node tree, and the world
// map screen. Each reports its share of the 16.7 ms frame budget, the draw calls of one frame
// and, for the window, the processor cores it would keep busy at 60 frames a second.
// The window cases need a display: xvfb-run -a -s "-screen 0 2560x1440x24" build/bench/bench_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/render/sdl_renderer.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "support/window_target.h"

namespace {

using namespace engine;

struct Scene2000 {
  Engine eng;
  size_t nodes = 0;
  size_t texts = 0;

  explicit Scene2000(SDL_Renderer* window = nullptr) {
    if (window) eng.setRenderer(makeWindowRenderer(eng, window));
    Display& d = eng.display();
    // 100 groups of 5 texts and 14 shapes: 100 + 500 + 1400 = 2,000 nodes.
    for (int g = 0; g < 100; ++g) {
      Group* cell = d.newGroup();
      cell->x = 20 + (g % 10) * 134;
      cell->y = 20 + (g / 10) * 74;
      ++nodes;
      for (int s = 0; s < 14; ++s) {
        Rect* r = s % 3 == 0 ? d.newRoundedRect(cell, 10 + (s % 7) * 16, 10 + (s / 7) * 40, 14, 10, 3)
                             : d.newRect(cell, 10 + (s % 7) * 16, 10 + (s / 7) * 40, 14, 10);
        r->setFillColor(0.2 + 0.05 * s, 0.4, 0.6, s % 2 ? 1 : 0.7);
        ++nodes;
      }
      for (int t = 0; t < 5; ++t) {
        Text* txt = d.newText(cell, {.text = (t % 2 ? "Лот " : "Bid ") + std::to_string(g * 5 + t),
                                     .fontSize = 12, .x = 50, .y = 8 + t * 12.0});
        txt->setFillColor(1, 1, 1);
        ++nodes;
        ++texts;
      }
    }
    eng.input().touch(TouchPhase::Began, 5, 760);
    eng.frame();
    eng.render();
  }
};

// Wall and processor time over the timed frames, reported against the frame budget.
class FrameCost {
 public:
  void begin() {
    wall_ = std::chrono::steady_clock::now();
    cpu_ = testing_support::processCpuMs();
  }
  void end() {
    wallMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count();
    cpuMs_ += testing_support::processCpuMs() - cpu_;
    ++frames_;
  }
  void report(benchmark::State& state, const Renderer& r) const {
    double wall = frames_ ? wallMs_ / frames_ : 0, cpu = frames_ ? cpuMs_ / frames_ : 0;
    state.counters["ofBudget"] = wall / kFrameMs;
    state.counters["drawCalls"] = double(r.stats().drawCalls);
    state.counters["coresAt60"] = cpu / kFrameMs;
  }

 private:
  std::chrono::steady_clock::time_point wall_;
  double cpu_ = 0, wallMs_ = 0, cpuMs_ = 0;
  int frames_ = 0;
};

// A window the size of the common laptop screen; null, with the case skipped, without a display.
std::unique_ptr<testing_support::WindowTarget> openWindow(benchmark::State& state) {
  auto window = std::make_unique<testing_support::WindowTarget>(1366, 768);
  if (window->ok()) return window;
  state.SkipWithError(window->error().c_str());
  return nullptr;
}

// Steady frames of the tree: tick, one touch moved by a pixel, drawn (and shown in a window).
void steadyFrames(benchmark::State& state, Scene2000& s, bool show) {
  // A window makes only so many new textures a frame; the first frames finish the texts.
  for (int i = 0; show && i < 60; ++i) {
    s.eng.renderer().renderWhole(s.eng.display());
    s.eng.renderer().present();
  }
  uint64_t textsBefore = s.eng.renderer().stats().textRenders;
  double y = 760;
  FrameCost cost;
  for (auto _ : state) {
    cost.begin();
    s.eng.virtualClock()->advance(kFrameMsFloor);
    s.eng.frame();
    y = y == 760 ? 761 : 760;
    s.eng.input().touch(TouchPhase::Moved, 5, y);
    if (show) {
      s.eng.renderer().renderWhole(s.eng.display());
      s.eng.renderer().present();
    } else {
      s.eng.render();
    }
    cost.end();
  }
  state.counters["nodes"] = double(s.nodes);
  state.counters["texts"] = double(s.texts);
  state.counters["textRedraws"] = double(s.eng.renderer().stats().textRenders - textsBefore);
  cost.report(state, s.eng.renderer());
}

void BM_SteadyFrame(benchmark::State& state) {
  Scene2000 s;
  steadyFrames(state, s, false);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// The same frame when one shape moves every frame, so the whole tree is drawn again (texts
// still come from their cached textures).
void BM_FrameWithAChange(benchmark::State& state) {
  Scene2000 s;
  Node* moving = s.eng.display().stage().child(1);
  uint64_t textsBefore = s.eng.renderer().stats().textRenders;
  FrameCost cost;
  for (auto _ : state) {
    cost.begin();
    s.eng.virtualClock()->advance(kFrameMsFloor);
    s.eng.frame();
    moving->x = moving->x == 20 ? 21 : 20;
    s.eng.render();
    cost.end();
  }
  state.counters["textRedraws"] = double(s.eng.renderer().stats().textRenders - textsBefore);
  cost.report(state, s.eng.renderer());
}
BENCHMARK(BM_FrameWithAChange)->Unit(benchmark::kMicrosecond);

// The steady 2,000-node frame in a window: drawn whole and shown every frame.
void BM_WindowSteadyFrame(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  Scene2000 s(window->renderer());
  steadyFrames(state, s, true);
  state.SetLabel(window->rendererName());
}
BENCHMARK(BM_WindowSteadyFrame)->Unit(benchmark::kMicrosecond);

// Frames of whatever the engine shows: ticked, drawn, and shown when in a window.
void timedFrames(benchmark::State& state, Engine& eng, bool show) {
  FrameCost cost;
  for (auto _ : state) {
    cost.begin();
    eng.virtualClock()->advance(kFrameMsFloor);
    eng.frame();
    if (show) {
      eng.renderer().renderWhole(eng.display());
      eng.renderer().present();
    } else {
      eng.render();
    }
    cost.end();
  }
  cost.report(state, eng.renderer());
}

// The floor of a window frame: an empty stage cleared and shown, what every frame pays for
// the driver and the display before it draws anything.
void BM_WindowEmptyFrame(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  Engine eng;
  eng.setRenderer(makeWindowRenderer(eng, window->renderer()));
  timedFrames(state, eng, true);
  state.SetLabel(window->rendererName());
}
BENCHMARK(BM_WindowEmptyFrame)->Unit(benchmark::kMicrosecond);

// The world map as a player sees it after the first start's intro, offscreen (0) or in a
// window (1).
void BM_WorldmapFrame(benchmark::State& state) {
  const bool inWindow = state.range(0) != 0;
  std::unique_ptr<testing_support::WindowTarget> window;
  if (inWindow && !(window = openWindow(state))) return;
  testing_support::TempDir dir;
  testing_support::GameRun run(dir.path());
  if (!run.start()) {
    state.SkipWithError("start-up failed");
    return;
  }
  Engine& eng = run.engine();
  if (window) eng.setRenderer(makeWindowRenderer(eng, window->renderer()));
  run.advance(5100);
  run.tapText("CONTINUE");
  run.advance(1000);
  eng.render();
  timedFrames(state, eng, window != nullptr);
  if (window) state.SetLabel(window->rendererName());
}
BENCHMARK(BM_WorldmapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
