// Start-up to the first world-map frame on a developer's device (no intro): the databases,
// the item cache, texts, sheets, settings steps, and the map's first frame built and drawn
// (software renderer, 1366x768).
#include <benchmark/benchmark.h>

#include <memory>

#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

testing_support::GameOptions developerDevice() {
  testing_support::GameOptions o;
  o.developerDevices = {{o.deviceId, "worldmap"}};
  return o;
}

// Runs frames until the map is the current scene, then (draw) draws that frame; the frames it
// took.
int toWorldmap(testing_support::GameRun& run, bool draw) {
  int frames = 0;
  while (run.currentScene() != "worldmap" && frames < 100) {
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
// Argument 1: the frame is drawn too; 0: built only.
BENCHMARK(BM_FirstStartToWorldmap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_LaterStartToWorldmap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
