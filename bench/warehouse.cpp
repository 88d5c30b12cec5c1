// Entering the warehouse with a full general storage (60 rows) to its first drawn frame, every
// collection tab drawn once, and one steady frame of the full grid (software renderer,
// 1366x768). The frame budget is 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/item.h"
#include "shell/services/warehouse_rows.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "warehouse/storage_grid.h"
#include "warehouse/warehouse_scene.h"

namespace {

// A game in the menu with 60 general items and a few of every collection in store.
struct FullWarehouse {
  FullWarehouse() : run(dir.path()) {
    testing_support::GameOptions o;
    o.developerDevices = {{o.deviceId, "menu"}};
    run.start(o);
    run.advance(20);
    vandrel::Game& game = run.game();
    game.db_storage().exec("DELETE FROM warehouse");
    auto st = game.db_storage_dict().prepare(std::string("SELECT ") + vandrel::kItemRecordColumns +
                                             " FROM items WHERE category = 0 ORDER BY id LIMIT 60");
    while (st.step() == engine::db::Statement::Step::Row) {
      vandrel::ItemMeta m = vandrel::metaOf(vandrel::readItemRecord(st));
      m.durability = 6;
      m.position = "11";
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
  void enter() {
    run.engine().scenes().gotoScene(vandrel::scenes::warehouse);
    run.advance(17);
    run.engine().render();
  }
  void leave() {
    run.engine().scenes().gotoScene(vandrel::scenes::menu);
    run.advance(17);
  }
  testing_support::TempDir dir;
  testing_support::GameRun run;
};

void BM_WarehouseEntryToFirstFrame(benchmark::State& state) {
  FullWarehouse w;
  for (auto _ : state) {
    w.enter();
    state.PauseTiming();
    w.leave();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WarehouseEntryToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_WarehouseEveryCollectionDrawn(benchmark::State& state) {
  FullWarehouse w;
  w.enter();
  auto* scene = dynamic_cast<vandrel::warehouse::WarehouseScene*>(w.run.engine().scenes().current());
  for (auto _ : state) {
    for (int64_t c = 1; c <= 7; ++c) scene->grid()->drawLocalWarehouse(c);
    w.run.advance(17);
  }
}
BENCHMARK(BM_WarehouseEveryCollectionDrawn)->Unit(benchmark::kMillisecond);

// The countdown and the top bar change every second; the grid stays.
void BM_WarehouseSteadyFrame(benchmark::State& state) {
  FullWarehouse w;
  w.enter();
  for (auto _ : state) {
    w.run.advance(17);
    w.run.engine().render();
  }
}
BENCHMARK(BM_WarehouseSteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
