// What a screen costs in a real window while the player only looks at it: the processor cores
// the whole process keeps busy (the GL driver's threads included), over three seconds of
// frames paced at 60 a second as the program paces them. Beside it, in the same run, its floor
// and its peer: a window cleared and shown every frame with nothing drawn (what redrawing an
// unchanged frame costs at the least), and the world map, whose vortex turns on every frame, so
// it is drawn every frame however still the rest stands.
// Needs a display: xvfb-run -a -s "-screen 0 2560x1440x24" build/bench/bench_idle_window
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "auction_screen.h"
#include "engine/harness/tree_query.h"
#include "engine/render/sdl_renderer.h"
#include "shell/scene_names.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "support/window_target.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSeconds = 3;

// Cores over kSeconds of paced frames: each frame runs `step` and then sleeps to the next slot.
double pacedCores(const std::function<void()>& step) {
  const auto start = Clock::now();
  const double cpuStart = testing_support::processCpuMs();
  auto next = start;
  while (Clock::now() - start < std::chrono::duration<double>(kSeconds)) {
    step();
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(engine::kFrameMs));
    std::this_thread::sleep_until(next);
  }
  const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return (testing_support::processCpuMs() - cpuStart) / wallMs;
}

// A window cleared and shown every frame with nothing on it.
double floorCores(SDL_Renderer* r) {
  return pacedCores([r] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  });
}

// The frames of a running game: its clock moves on, a frame runs, is drawn and shown.
double gameCores(engine::Engine& eng) {
  return pacedCores([&eng] {
    eng.advance(engine::kFrameMsFloor);
    eng.render();
    eng.renderer().present();
  });
}

// Drawn into the window until whole (a window makes only so many textures a frame).
void drawnWhole(engine::Engine& eng, SDL_Renderer* window) {
  eng.setRenderer(engine::makeWindowRenderer(eng, window));
  for (int i = 0; i < 60; ++i) {
    eng.advance(engine::kFrameMsFloor);
    eng.render();
    eng.renderer().present();
  }
}

// The world map after a first start's intro, the guide's first step answered.
void toWorldmap(testing_support::GameRun& run) {
  run.start();
  run.advance(5100);
  run.tapText("CONTINUE");
  run.advance(1000);
}

void report(benchmark::State& state, double cores, double floor, double peer) {
  state.counters["cores"] = cores;
  state.counters["floorCores"] = floor;
  state.counters["peerCores"] = peer;
  state.counters["ofFloor"] = floor > 0 ? cores / floor : 0;
  state.counters["ofPeer"] = peer > 0 ? cores / peer : 0;
}

// Screens: 0 the world map (moving), 1 the result popup of a won auction, 2 the warehouse,
// 3 the menu.
void BM_IdleScreenCores(benchmark::State& state) {
  testing_support::WindowTarget window(1366, 768);
  if (!window.ok()) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  for (auto _ : state) {
    testing_support::TempDir dir;
    testing_support::GameRun run(dir.path());
    const int screen = int(state.range(0));
    if (screen == 0) {
      toWorldmap(run);
    } else if (screen == 1) {
      bench_auction::enterFullAuction(run, {});
      // No computer bidder: the player's opening bid stands until the clock runs out.
      engine::tapNode(run.engine(), engine::findByName(run.engine().display(), "raiseButton"));
      for (int i = 0; i < 4000 && !engine::findByName(run.engine().display(), "openContainerButton"); ++i)
        run.advance(17);
      if (!engine::findByName(run.engine().display(), "openContainerButton")) state.SkipWithError("no result popup");
    } else {
      testing_support::GameOptions o;
      o.developerDevices = {{o.deviceId, screen == 2 ? vandrel::scenes::warehouse : vandrel::scenes::menu}};
      run.start(o);
      run.advance(1000);
    }
    engine::Engine& eng = run.engine();
    drawnWhole(eng, window.renderer());
    const double cores = gameCores(eng);
    const double floor = floorCores(window.renderer());
    double peer = 0;
    {
      testing_support::TempDir mapDir;
      testing_support::GameRun map(mapDir.path());
      toWorldmap(map);
      drawnWhole(map.engine(), window.renderer());
      peer = gameCores(map.engine());
    }
    report(state, cores, floor, peer);
    state.counters["framesSkipped"] = double(eng.renderer().stats().framesSkipped);
    state.counters["frames"] = double(eng.renderer().stats().frames);
    state.SetLabel(window.rendererName());
  }
}
BENCHMARK(BM_IdleScreenCores)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
