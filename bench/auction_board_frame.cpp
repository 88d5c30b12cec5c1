// The auction board's first frame: a fresh game opens San Francisco's board, every row is
// built, and the first render draws the nine container icons through the hue filter (and
// every text for the first time). Beside it the same first frame with the tints taken off,
// and a steady frame of the board, against the 16.7 ms of one frame at 60 per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "engine/render/renderer.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// A game started on the plain menu, then on the board of city 1 with its rows built.
struct Board {
  testing_support::TempDir dir;
  testing_support::GameRun run{dir.path()};

  explicit Board(bool tinted) {
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, "menu"}};
    if (!run.start(o)) std::abort();
    run.game().setSetting("tutorial_step", -1);
    auto& eng = run.engine();
    eng.scenes().gotoScene(vandrel::scenes::choose_container, engine::SceneParams().set("id", 1));
    eng.advance(300);
    for (engine::Node* n : engine::findAll(
             eng.display(), [](const engine::Node& n) { return n.name == "container"; }, true)) {
      containers++;
      if (!tinted) n->clearFillEffect();
    }
  }
  int containers = 0;
};

void report(benchmark::State& state, double spentMs, const Board& b, uint64_t filterRuns) {
  state.counters["frame_pct"] = 100 * spentMs / static_cast<double>(state.iterations()) / kFrameMs;
  state.counters["icons"] = b.containers;
  state.counters["filter_runs"] = static_cast<double>(filterRuns);
}

void BM_boardFirstFrame(benchmark::State& state) {
  const bool tinted = state.range(0) == 1;
  double spent = 0;
  uint64_t filters = 0;
  std::unique_ptr<Board> last;
  for (auto _ : state) {
    state.PauseTiming();
    last.reset();
    last = std::make_unique<Board>(tinted);
    engine::Engine& eng = last->run.engine();
    const uint64_t before = eng.renderer().stats().filterRuns;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    eng.render();
    spent += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    filters = eng.renderer().stats().filterRuns - before;
  }
  report(state, spent, *last, filters);
}
BENCHMARK(BM_boardFirstFrame)->Arg(1)->Arg(0)->ArgName("tinted")->Iterations(12)->Unit(benchmark::kMillisecond);

// Later frames of the same board: the tints and texts come from their caches.
void BM_boardSteadyFrame(benchmark::State& state) {
  Board b(true);
  engine::Engine& eng = b.run.engine();
  eng.render();
  const uint64_t before = eng.renderer().stats().filterRuns;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    eng.virtualClock()->advance(16);
    eng.frame();
    eng.render();
  }
  const double spent =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  report(state, spent, b, eng.renderer().stats().filterRuns - before);
}
BENCHMARK(BM_boardSteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
