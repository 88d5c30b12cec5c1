// Start-up to the first world-map frame on a developer's device (no intro): the databases,
// the item cache, texts, sheets, settings steps, and the map's first frame built, and built and
// drawn offscreen (software renderer, 1366x768; drawn:1), beside its floor: a bare SDL start
// and one picture decoded and drawn. Then the longest frame of a first start's intro-to-map
// change, offscreen (window:0) and in a real window (window:1, labelled with its renderer),
// against the frame budget, and the resident size after visiting the map and a popup and
// going back, once and ten times, measured in a process of its own so that no case run
// before it counts.
// The window case needs a display: xvfb-run -a -s "-screen 0 2560x1440x24" build/bench/bench_startup
// (with SDL_VIDEODRIVER=dummy it skips itself: that driver's window is drawn offscreen).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "bench/child_figures.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/sdl_renderer.h"
#include "shell/scene_names.h"
#include "support/game_fixture.h"
#include "support/server_process.h"
#include "support/temp_dir.h"
#include "support/window_target.h"

namespace {

testing_support::GameOptions developerDevice() {
  testing_support::GameOptions o;
  o.developerDevices = {{o.deviceId, vandrel::scenes::worldmap}};
  return o;
}

// Runs frames until the map is the current scene, then (draw) draws that frame; the frames it
// took.
int toWorldmap(testing_support::GameRun& run, bool draw) {
  int frames = 0;
  while (run.currentScene() != vandrel::scenes::worldmap && frames < 100) {
    run.advance(engine::kFrameMsCeil);
    ++frames;
  }
  if (draw) run.engine().render();
  return frames;
}

// A first start: empty documents folder, new player.
void BM_FirstStartToWorldmap(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<testing_support::TempDir>();
    auto run = std::make_unique<testing_support::GameRun>(dir->path());
    state.ResumeTiming();
    if (!run->start(developerDevice())) state.SkipWithError("start-up failed");
    benchmark::DoNotOptimize(toWorldmap(*run, state.range(0) != 0));
    state.PauseTiming();
    run.reset();
    dir.reset();
    state.ResumeTiming();
  }
}
// drawn:1, the frame is drawn too (offscreen); drawn:0, built only.
BENCHMARK(BM_FirstStartToWorldmap)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A later start: the player's state is already there.
void BM_LaterStartToWorldmap(benchmark::State& state) {
  testing_support::TempDir dir;
  {
    testing_support::GameRun first(dir.path());
    first.start(developerDevice());
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<testing_support::GameRun>(dir.path());
    state.ResumeTiming();
    if (!run->start(developerDevice())) state.SkipWithError("start-up failed");
    benchmark::DoNotOptimize(toWorldmap(*run, state.range(0) != 0));
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaterStartToWorldmap)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: SDL's video started, the map's picture decoded and drawn once, all put away.
void BM_Floor(benchmark::State& state) {
  const std::string picture = VANDREL_RESOURCES_DIR "/images/worldmap@2x.jpg";
  for (auto _ : state) {
    engine::SdlSubsystems video(SDL_INIT_VIDEO);
    engine::SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, 1366, 768, 32, SDL_PIXELFORMAT_RGBA32));
    engine::RendererHandle r(SDL_CreateSoftwareRenderer(target.get()));
    engine::SurfaceHandle image(IMG_Load(picture.c_str()));
    if (!r || !image) {
      state.SkipWithError("cannot draw the picture");
      return;
    }
    engine::TextureHandle texture(SDL_CreateTextureFromSurface(r.get(), image.get()));
    SDL_RenderCopy(r.get(), texture.get(), nullptr, nullptr);
    SDL_RenderFlush(r.get());
  }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

// A first start with its intro, frame by frame to just past the map's first frame, each frame
// drawn (and shown, in a window): the longest frame of the change from the intro's fade-out
// on, against the budget. Offscreen (window:0) or in a window (window:1).
constexpr int64_t kChangeFromMs = 4000;
void BM_IntroToMapLongestFrame(benchmark::State& state) {
  std::optional<testing_support::WindowTarget> window;
  if (state.range(0)) {
    window.emplace(1366, 768);
    if (!window->ok()) {
      state.SkipWithError(window->error().c_str());
      return;
    }
  }
  double longest = 0;
  int64_t longestAt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<testing_support::TempDir>();
    auto run = std::make_unique<testing_support::GameRun>(dir->path());
    if (!run->start()) state.SkipWithError("start-up failed");
    engine::Engine& eng = run->engine();
    if (window) eng.setRenderer(engine::makeWindowRenderer(eng, window->renderer()));
    state.ResumeTiming();
    // Up to the map's first frame drawn and a little past it. A window's frames are paced as
    // the program paces them, so that pictures decoding in the background have their time.
    uint64_t drawnBefore = 0;
    while (eng.clock().millisSinceStart() < 5600 && !(eng.clock().millisSinceStart() > 5300 && drawnBefore)) {
      auto start = std::chrono::steady_clock::now();
      run->advance(engine::kFrameMsCeil);
      eng.render();
      if (window) eng.renderer().present();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (eng.clock().millisSinceStart() > 5100 && eng.renderer().stats().drawCalls) drawnBefore = 1;
      if (window && ms < engine::kFrameMs) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(engine::kFrameMs - ms));
      }
      if (eng.clock().millisSinceStart() >= kChangeFromMs && ms > longest) {
        longest = ms;
        longestAt = eng.clock().millisSinceStart();
      }
    }
    state.PauseTiming();
    run.reset();
    dir.reset();
    state.ResumeTiming();
  }
  state.counters["longestOfBudget"] = longest / engine::kFrameMs;
  state.counters["longestAtMs"] = double(longestAt);
  state.SetLabel(window ? window->rendererName() : "offscreen");
}
BENCHMARK(BM_IntroToMapLongestFrame)->ArgName("window")->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

double residentMb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// From the menu to the map, the city popup opened and closed, back to the menu: once, then
// nine times more. The resident size should not grow with the visits. Printed as
// "name=value" lines, in the process that runs nothing else.
constexpr const char* kVisitsAlone = "--map-visits-alone";
int mapVisitsAlone() {
  testing_support::TempDir dir;
  testing_support::GameRun run(dir.path());
  if (!run.start(developerDevice())) return 1;
  engine::Engine& eng = run.engine();
  double start = 0, afterOne = 0;
  auto step = [&](int ms) {
    run.advance(ms);
    eng.render();
  };
  step(600);
  start = residentMb();
  for (int visit = 1; visit <= 10; ++visit) {
    eng.scenes().gotoScene(vandrel::scenes::menu);
    step(600);
    eng.scenes().gotoScene(vandrel::scenes::worldmap);
    step(600);
    run.tapText("CONTINUE");  // the guide's first step, while it shows
    step(100);
    run.tap(225, 291);  // San Francisco's anchor
    step(200);
    run.tapImage("close-btn");
    step(200);
    if (visit == 1) afterOne = residentMb();
  }
  std::printf("pictures=%zu\natlasPages=%zu\ntextures=%zu\n", std::size_t(eng.images().held()),
              std::size_t(eng.renderer().stats().atlasPages), std::size_t(eng.renderer().stats().textures));
  std::printf("residentMbAtMap=%.1f\nresidentMbAfter1=%.1f\nresidentMbAfter10=%.1f\n", start, afterOne,
              residentMb());
  return 0;
}

// The visits in a fresh process of this program: in this one, what earlier cases left (a GL
// driver, the allocator's free pages) would count too.
void BM_MapVisitsResidentSize(benchmark::State& state) {
  for (auto _ : state) {
    testing_support::ChildProcess alone("/proc/self/exe", {kVisitsAlone});
    if (alone.finish(0, std::chrono::seconds(120)) != 0) {
      state.SkipWithError("the visits failed");
      return;
    }
    for (const auto& [name, value] : vandrel::bench::childFigures(alone.out())) state.counters[name] = value;
  }
}
BENCHMARK(BM_MapVisitsResidentSize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == kVisitsAlone) return mapVisitsAlone();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
