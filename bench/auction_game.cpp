// The auction screen on the path a player runs, against the 16.7 ms frame: one computer tick
// and one refresh while the bidding is at its busiest (nine bidders outbidding each other after
// pass, six bids standing, a row sliding in on every refresh), and a whole frame of the game
// scene drawn (the container with twelve objects, the rows, the panel and the top bar).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "auction/container_generator.h"
#include "auction/ebay_module.h"
#include "auction/game_scene.h"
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

constexpr double kFrameMs = 1000.0 / 60;
constexpr int64_t kFrameStepMs = 17;

// A headless game in the game scene: every cell of the grid holds an object, nine bidders with
// limits far beyond reach, the player rich; pass is used, so every tick brings a bid.
struct AuctionScreen {
  testing_support::TempDir dir;
  testing_support::GameRun run{dir.path()};
  GameScene* scene = nullptr;
  EbayModule* module = nullptr;

  AuctionScreen() {
    module = &bench_auction::enterFullAuction(run, {.itemsPrice = 1e13, .buyersAmount = 9, .aucType = "gold"});
    scene = dynamic_cast<GameScene*>(run.engine().scenes().find(vandrel::scenes::game));
    vandrel::Game& game = run.game();
    game.setSetting("balance", 1000000000000LL);
    run.tapText(game.translation()["pass"]);
    // Six bids stand before the measuring starts.
    while (module->book().rowsShown() < 6) run.advance(kFrameStepMs);
    run.engine().render();
  }
};

void BM_bidTickAndRefresh(benchmark::State& state) {
  AuctionScreen s;
  double spentMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    s.module->bidTick();
    s.module->refreshBids();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(spent.count());
    spentMs += spent.count() * 1000;
    // Outside the measure: a frame on the same clock lets the rows' slides finish and frees
    // the row that fell out, as the running game does between two refreshes.
    s.run.engine().virtualClock()->advance(kFrameStepMs);
    s.run.engine().frame();
  }
  if (!s.module->book().running()) state.SkipWithError("the auction ended while measured");
  state.counters["bids"] = static_cast<double>(s.module->book().bids().size());
  state.counters["rows"] = static_cast<double>(s.module->rows()->count());
  state.counters["frame_pct"] = 100 * spentMs / static_cast<double>(state.iterations()) / kFrameMs;
}
BENCHMARK(BM_bidTickAndRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Frames on the virtual clock, each drawn whole; the share of one 16.7 ms frame they cost.
void drawFrames(benchmark::State& state, engine::Engine& eng) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    eng.virtualClock()->advance(kFrameStepMs);
    eng.frame();
    eng.render();
  }
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  state.counters["frame_pct"] = 100 * spent.count() / static_cast<double>(state.iterations()) / kFrameMs;
}

// One frame as the window runs it: the timers (a tick every 250 ms, a refresh every 100 ms),
// the rows' slides, then the whole screen drawn to the software target.
void BM_gameSceneFrame(benchmark::State& state) {
  AuctionScreen s;
  engine::Engine& eng = s.run.engine();
  drawFrames(state, eng);
  if (!s.module->book().running()) state.SkipWithError("the auction ended while measured");
  state.counters["nodes"] = static_cast<double>(
      engine::findAll(eng.display(), [](const engine::Node&) { return true; }).size());
}
BENCHMARK(BM_gameSceneFrame)->Unit(benchmark::kMicrosecond);

// The peer: a frame of the world map, the screen the player comes from, drawn the same way
// (its background is a picture of the same size).
void BM_worldmapFramePeer(benchmark::State& state) {
  AuctionScreen s;
  engine::Engine& eng = s.run.engine();
  eng.scenes().gotoScene(vandrel::scenes::worldmap);
  s.run.advance(kFrameStepMs * 2);
  eng.render();
  drawFrames(state, eng);
}
BENCHMARK(BM_worldmapFramePeer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
