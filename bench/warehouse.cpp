// The warehouse with 60, 120 and 240 rows in its general storage, each item a tile of its own,
// and a few items of every collection. Each case reports its figure beside a floor or a peer
// measured in the same run:
//  - entry to the first frame drawn (offscreen) and shown (in a window, frames paced as the
//    program paces them), beside the same entry with 60 rows;
//  - the longest frame of leaving for the world map, and of scrolling the grid from its top to
//    its end, against the 16.7 ms budget (and how many frames were not shown while pictures
//    decoded);
//  - the resident size in the general storage and after every collection tab and back,
//    beside the resident size on the world map, read from a process of its own (this program
//    run again), so that the cases before it do not count;
//  - every collection drawn, and a steady frame of the full grid, at 60 rows.
// The window cases need a display: xvfb-run -a -s "-screen 0 2560x1440x24" build/bench/bench_warehouse
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"
#include "engine/render/sdl_renderer.h"
#include "engine/widgets/scroll_view.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/item.h"
#include "shell/services/warehouse_rows.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "support/window_target.h"
#include "warehouse/storage_grid.h"
#include "warehouse/warehouse_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPeerRows = 60;
constexpr int kCollections = 7;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A game in the menu with `rows` items of their own in the general storage and every second
// item of each collection in its collection.
struct StockedWarehouse {
  explicit StockedWarehouse(int rows, SDL_Renderer* window = nullptr) : run(dir.path()) {
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, vandrel::scenes::menu}};
    run.start(o);
    if (window) run.engine().setRenderer(engine::makeWindowRenderer(run.engine(), window));
    run.advance(20);
    vandrel::Game& game = run.game();
    game.setSetting("tutorial_step", -1);
    game.db_storage().exec("DELETE FROM warehouse");
    auto st = game.db_storage_dict().prepare(std::string("SELECT ") + vandrel::kItemRecordColumns +
                                             " FROM items ORDER BY category, id LIMIT ?1");
    st.bind(1, int64_t(rows));
    while (st.step() == engine::db::Statement::Step::Row) {
      vandrel::ItemMeta m = vandrel::metaOf(vandrel::readItemRecord(st));
      m.durability = 6;
      m.position = "11";
      m.category = 0;
      game.warehouse().insert(m);
    }
    auto coll = game.db_storage_dict().prepare(std::string("SELECT ") + vandrel::kItemRecordColumns +
                                               " FROM items WHERE category > 0 AND id % 2 = 0");
    while (coll.step() == engine::db::Statement::Step::Row) {
      vandrel::ItemMeta m = vandrel::metaOf(vandrel::readItemRecord(coll));
      m.durability = 9;
      game.warehouse().insert(m);
    }
  }
  engine::Engine& eng() { return run.engine(); }
  vandrel::warehouse::WarehouseScene* scene() {
    return dynamic_cast<vandrel::warehouse::WarehouseScene*>(eng().scenes().find(vandrel::scenes::warehouse));
  }
  // Offscreen: the request, its frame and the frame drawn.
  void enter() {
    eng().scenes().gotoScene(vandrel::scenes::warehouse);
    run.advance(17);
    eng().render();
  }
  void leave(const char* to = vandrel::scenes::menu) {
    eng().scenes().gotoScene(to);
    run.advance(17);
    eng().render();
  }
  uint64_t shown() {
    const engine::RenderStats& s = eng().renderer().stats();
    return s.frames - s.framesWaited - s.framesSkipped;
  }
  // One frame as the window's loop runs it, paced to the next frame slot; its own length.
  double pacedFrame() {
    const auto start = Clock::now();
    run.advance(engine::kFrameMsCeil);
    eng().render();
    eng().renderer().present();
    const double ms = msSince(start);
    if (ms < engine::kFrameMs) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(engine::kFrameMs - ms));
    return ms;
  }
  // In a window: from the request to the end of the first frame shown.
  double enterShown() {
    const auto start = Clock::now();
    eng().scenes().gotoScene(vandrel::scenes::warehouse);
    const uint64_t before = shown();
    double ms = 0;
    for (int i = 0; i < 120 && shown() == before; ++i) {
      const auto frame = Clock::now();
      run.advance(engine::kFrameMsCeil);
      eng().render();
      eng().renderer().present();
      ms = msSince(start);
      const double spent = msSince(frame);
      if (shown() == before && spent < engine::kFrameMs)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(engine::kFrameMs - spent));
    }
    return ms;
  }
  void settleShown(int frames) {
    for (int i = 0; i < frames; ++i) pacedFrame();
  }

  testing_support::TempDir dir;
  testing_support::GameRun run;
};

std::unique_ptr<testing_support::WindowTarget> openWindow(benchmark::State& state) {
  auto window = std::make_unique<testing_support::WindowTarget>(1366, 768);
  if (window->ok()) return window;
  state.SkipWithError(window->error().c_str());
  return nullptr;
}

// Entry to the first frame: offscreen (drawn whole) or in a window (the first frame shown),
// beside the same entry with 60 rows, the two taken in turn.
void BM_WarehouseEntry(benchmark::State& state) {
  const int rows = int(state.range(0));
  const bool inWindow = state.range(1) != 0;
  std::unique_ptr<testing_support::WindowTarget> window, peerWindow;
  if (inWindow && (!(window = openWindow(state)) || !(peerWindow = openWindow(state)))) return;
  StockedWarehouse w(rows, window ? window->renderer() : nullptr);
  StockedWarehouse peer(kPeerRows, peerWindow ? peerWindow->renderer() : nullptr);
  double ms = 0, peerMs = 0;
  int n = 0;
  for (auto _ : state) {
    for (StockedWarehouse* s : {&w, &peer}) {
      double spent = 0;
      if (inWindow) {
        spent = s->enterShown();
      } else {
        const auto start = Clock::now();
        s->enter();
        spent = msSince(start);
      }
      (s == &w ? ms : peerMs) += spent;
      if (s == &w) state.SetIterationTime(spent / 1000);
      if (inWindow) s->settleShown(30);
      s->leave();
      if (inWindow) s->settleShown(10);
    }
    ++n;
  }
  state.counters["entryMs"] = ms / n;
  state.counters["sixtyRowsMs"] = peerMs / n;
  state.counters["ofSixtyRows"] = peerMs > 0 ? ms / peerMs : 0;
}
BENCHMARK(BM_WarehouseEntry)
    ->ArgsProduct({{60, 120, 240}, {0, 1}})
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// Leaving for the world map, from the tap on the menu button to a second past the map's
// first frame: the longest frame against the budget, and beside it the longest frame of the
// same change from the menu, which has nothing to let go (the map's own cost). Offscreen each
// frame is drawn whole; in a window the frames are paced and a frame may wait for the map's
// pictures.
void BM_WarehouseExitLongestFrame(benchmark::State& state) {
  const int rows = int(state.range(0));
  std::unique_ptr<testing_support::WindowTarget> window;
  if (state.range(1) && !(window = openWindow(state))) return;
  StockedWarehouse w(rows, window ? window->renderer() : nullptr);
  // A second past the change, the longest frame.
  auto longestFrame = [&] {
    double longest = 0;
    for (int i = 0; i < 60; ++i) {
      const double ms = window ? w.pacedFrame() : [&] {
        const auto frame = Clock::now();
        w.run.advance(engine::kFrameMsCeil);
        w.eng().render();
        return msSince(frame);
      }();
      longest = std::max(longest, ms);
    }
    return longest;
  };
  double longest = 0, peer = 0;
  for (auto _ : state) {
    w.leave();
    w.settleShown(30);
    w.eng().scenes().gotoScene(vandrel::scenes::worldmap);
    peer = std::max(peer, longestFrame());
    w.enter();
    w.settleShown(60);
    const auto start = Clock::now();
    engine::tapNode(w.eng(), engine::findByName(w.eng().display(), "menuButton"));
    longest = std::max(longest, longestFrame());
    state.SetIterationTime(msSince(start) / 1000);
    if (w.run.currentScene() != vandrel::scenes::worldmap) state.SkipWithError("the map did not open");
  }
  state.counters["longestMs"] = longest;
  state.counters["longestOfBudget"] = longest / engine::kFrameMs;
  state.counters["fromMenuMs"] = peer;
  state.counters["ofFromMenu"] = peer > 0 ? longest / peer : 0;
}
BENCHMARK(BM_WarehouseExitLongestFrame)
    ->ArgsProduct({{60, 120, 240}, {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// In a window: the grid dragged from its top to its end, 30 units a frame, frames paced.
void BM_WarehouseScrollLongestFrame(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto window = openWindow(state);
  if (!window) return;
  StockedWarehouse w(rows, window->renderer());
  double longest = 0;
  uint64_t waited = 0;
  int frames = 0;
  for (auto _ : state) {
    w.enter();
    w.settleShown(60);
    auto* view = dynamic_cast<engine::ScrollView*>(engine::findByName(w.eng().display(), "warehouseScrollLocal"));
    if (!view) {
      state.SkipWithError("no grid");
      return;
    }
    const engine::Bounds box = view->worldTransform().map(view->localShape());
    const double x = box.xMin + 40, y0 = 700;
    const uint64_t waitedBefore = w.eng().renderer().stats().framesWaited;
    const auto start = Clock::now();
    w.eng().input().touch(engine::TouchPhase::Began, x, y0);
    double y = y0;
    const double end = -(view->options().scrollHeight - view->height());
    while (view->scrollPosition().y > end + 1 && frames < 4000) {
      y -= 30;
      w.eng().input().touch(engine::TouchPhase::Moved, x, y);
      longest = std::max(longest, w.pacedFrame());
      ++frames;
    }
    w.eng().input().touch(engine::TouchPhase::Ended, x, y);
    state.SetIterationTime(msSince(start) / 1000);
    waited += w.eng().renderer().stats().framesWaited - waitedBefore;
    w.leave();
  }
  state.counters["longestMs"] = longest;
  state.counters["longestOfBudget"] = longest / engine::kFrameMs;
  state.counters["framesNotShown"] = double(waited);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_WarehouseScrollLongestFrame)->Arg(60)->Arg(240)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

double residentMb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The child's part of the resident case: prints "map warehouse tabs left" in MB.
int residentChild(int rows, bool inWindow) {
  std::unique_ptr<testing_support::WindowTarget> window;
  if (inWindow) {
    window = std::make_unique<testing_support::WindowTarget>(1366, 768);
    if (!window->ok()) return 1;
  }
  StockedWarehouse w(rows, window ? window->renderer() : nullptr);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (window) {
        w.pacedFrame();
      } else {
        w.run.advance(engine::kFrameMsCeil);
        w.eng().render();
      }
    }
  };
  w.eng().scenes().gotoScene(vandrel::scenes::worldmap);
  frames(90);
  const double map = residentMb();
  w.eng().scenes().gotoScene(vandrel::scenes::warehouse);
  frames(90);
  const double warehouse = residentMb();
  for (int64_t c = 1; c <= kCollections; ++c) {
    if (auto* scene = w.scene()) scene->grid()->drawLocalWarehouse(c);
    frames(20);
  }
  if (auto* scene = w.scene()) scene->grid()->drawLocalWarehouse(0);
  frames(60);
  const double tabs = residentMb();
  w.eng().scenes().gotoScene(vandrel::scenes::worldmap);
  frames(90);
  std::printf("resident %.1f %.1f %.1f %.1f\n", map, warehouse, tabs, residentMb());
  std::fflush(stdout);
  std::_Exit(0);
}

void BM_WarehouseResident(benchmark::State& state) {
  const int rows = int(state.range(0));
  const bool inWindow = state.range(1) != 0;
  for (auto _ : state) {
    const std::string cmd = "VANDREL_BENCH_RESIDENT='" + std::to_string(rows) + " " + (inWindow ? "1" : "0") +
                            "' /proc/" + std::to_string(getpid()) + "/exe 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    double map = 0, warehouse = 0, tabs = 0, left = 0;
    char line[256];
    bool read = false;
    while (out && std::fgets(line, sizeof line, out))
      if (std::sscanf(line, "resident %lf %lf %lf %lf", &map, &warehouse, &tabs, &left) == 4) read = true;
    if (out) pclose(out);
    if (!read) {
      state.SkipWithError(inWindow ? "the child could not open its window" : "the child gave no figures");
      return;
    }
    state.counters["mapMb"] = map;
    state.counters["warehouseMb"] = warehouse;
    state.counters["overMapMb"] = warehouse - map;
    state.counters["ofMap"] = warehouse / map;
    state.counters["tabsAddMb"] = tabs - warehouse;
    state.counters["backOnMapMb"] = left;
  }
}
BENCHMARK(BM_WarehouseResident)->ArgsProduct({{60, 120, 240}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WarehouseEveryCollectionDrawn(benchmark::State& state) {
  StockedWarehouse w(kPeerRows);
  w.enter();
  for (auto _ : state) {
    for (int64_t c = 1; c <= kCollections; ++c) w.scene()->grid()->drawLocalWarehouse(c);
    w.run.advance(17);
  }
}
BENCHMARK(BM_WarehouseEveryCollectionDrawn)->Unit(benchmark::kMillisecond);

// The countdown and the top bar change every second; the grid stays.
void BM_WarehouseSteadyFrame(benchmark::State& state) {
  StockedWarehouse w(kPeerRows);
  w.enter();
  for (auto _ : state) {
    w.run.advance(17);
    w.eng().render();
  }
}
BENCHMARK(BM_WarehouseSteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (const char* child = std::getenv("VANDREL_BENCH_RESIDENT")) {
    int rows = kPeerRows, inWindow = 0;
    std::sscanf(child, "%d %d", &rows, &inWindow);
    return residentChild(rows, inWindow != 0);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
