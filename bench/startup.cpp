// Start-up to the first world-map frame on a developer's device (no intro): the databases,
// the item cache, texts, sheets, settings steps and the first frame of the map.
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

// Runs frames until the map is the current scene; the frames it took.
int toWorldmap(testing_support::GameRun& run) {
  int frames = 0;
  while (run.currentScene() != "worldmap" && frames < 100) {
    run.advance(17);
    ++frames;
  }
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
    benchmark::DoNotOptimize(toWorldmap(*run));
    state.PauseTiming();
    run.reset();
    dir.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStartToWorldmap)->Unit(benchmark::kMillisecond);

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
    benchmark::DoNotOptimize(toWorldmap(*run));
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaterStartToWorldmap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
