// One frame of the unpacking screen while a full container's twelve objects fly to their
// cells (all tapped in one frame, so twelve flights and the list's scroll run together),
// drawn by the software renderer at 1366x768, against the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "auction/bidding_auction.h"
#include "auction/container_generator.h"
#include "auction/ebay_module.h"
#include "auction/game_scene.h"
#include "auction/unpacking_screen.h"
#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "auction_screen.h"

namespace {

using vandrel::auction::EbayModule;
using vandrel::auction::GameScene;


// A won auction of twelve one-cell objects with the unpacking panel slid in.
struct WonAuction {
  testing_support::TempDir dir;
  testing_support::GameRun run{dir.path()};
  GameScene* scene = nullptr;
  EbayModule* module = nullptr;

  WonAuction() {
    module = &bench_auction::enterFullAuction(run, {});
    scene = dynamic_cast<GameScene*>(run.engine().scenes().current());
    engine::tapNode(run.engine(), engine::findByName(run.engine().display(), "raiseButton"));
    for (int i = 0; i < 4000 && !engine::findByName(run.engine().display(), "openContainerButton"); ++i) run.advance(17);
    engine::Node* open = engine::findByName(run.engine().display(), "openContainerButton");
    if (!open) bench_auction::fail("the auction did not end in a win");
    engine::tapNode(run.engine(), open);
    run.advance(450);
  }
};

void BM_UnpackingFrameWhileObjectsFly(benchmark::State& state) {
  auto won = std::make_unique<WonAuction>();
  for (auto _ : state) {
    state.PauseTiming();
    won = std::make_unique<WonAuction>();
    // The panel's pictures are decoded by a first drawn frame, as on screen.
    won->run.engine().render();
    for (const auto& o : won->scene->objectArray())
      if (auto* pic = o.objectLink.get()) engine::tapNode(won->run.engine(), pic);
    won->run.advance(34);
    won->run.engine().render();
    state.ResumeTiming();
    won->run.advance(17);
    won->run.engine().render();
  }
}
BENCHMARK(BM_UnpackingFrameWhileObjectsFly)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same screen with nothing in flight: the floor the flights add to.
void BM_UnpackingSteadyFrame(benchmark::State& state) {
  WonAuction won;
  won.run.engine().render();
  for (auto _ : state) {
    won.run.advance(17);
    won.run.engine().render();
  }
}
BENCHMARK(BM_UnpackingSteadyFrame)->Unit(benchmark::kMillisecond);

// A full redraw of the same screen with one small change and nothing in flight: what any frame
// with motion costs on the software renderer, before the flights' own share.
void BM_UnpackingRedrawWithoutFlights(benchmark::State& state) {
  WonAuction won;
  won.run.engine().render();
  engine::Node* panel = engine::findByName(won.run.engine().display(), "sortingPanel");
  if (!panel) bench_auction::fail("no sorting panel");
  int frame = 0;
  for (auto _ : state) {
    panel->alpha = (++frame % 2) ? 0.99 : 1.0;
    won.run.advance(17);
    won.run.engine().render();
  }
}
BENCHMARK(BM_UnpackingRedrawWithoutFlights)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
