// The settings store goes to the database on every call (the top bars read three settings a
// second). Compares getSetting and setSetting with the bare prepared read they are built on,
// and times an action of 20 writes, one by one and as one transaction, against the frame
// budget. The database is opened as the game opens it, in a folder on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "engine/time/frame_rate.h"
#include "shell/services/databases.h"
#include "shell/services/player_action.h"
#include "shell/services/settings_store.h"

namespace {

// A documents database file with the game's tables and a handful of settings, as on a phone.
struct Store {
  Store(const char* platform = "Android")
      : path((std::filesystem::temp_directory_path() /
              ("vandrel-bench-settings-" + std::to_string(::getpid()) + ".db"))
                 .string()),
        integrity(build, platform, "0123456789abcdef0123456789abcdef") {
    removeFiles();
    auto dbs = vandrel::Databases::open(path, VANDREL_RESOURCES_DIR "/data.db");
    if (!dbs) std::abort();
    dbs->createTables();
    db = std::move(dbs->storage);
    store.emplace(*db, integrity);
    for (const char* key : {"balance", "energy", "subversion", "luck", "intuition", "games"})
      store->setSetting(key, 1000);
    store->setSetting("username", "Anonimous");
  }
  ~Store() {
    store.reset();
    db.reset();
    removeFiles();
  }
  void removeFiles() {
    for (const char* tail : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + tail);
  }
  std::string path;
  vandrel::BuildSettings build;
  vandrel::Integrity integrity;
  std::unique_ptr<engine::db::Database> db;
  std::optional<vandrel::SettingsStore> store;
};

void BM_getSetting(benchmark::State& state) {
  Store s;
  for (auto _ : state) benchmark::DoNotOptimize(s.store->getSetting("energy"));
}
BENCHMARK(BM_getSetting);

void BM_getSetting_desktopDigest(benchmark::State& state) {
  Store s("Win");
  for (auto _ : state) benchmark::DoNotOptimize(s.store->getSetting("energy"));
}
BENCHMARK(BM_getSetting_desktopDigest);

void BM_getSetting_text(benchmark::State& state) {
  Store s;
  for (auto _ : state) benchmark::DoNotOptimize(s.store->getSetting("username"));
}
BENCHMARK(BM_getSetting_text);

void BM_getSetting_missing(benchmark::State& state) {
  Store s;
  for (auto _ : state) benchmark::DoNotOptimize(s.store->getSetting("never_written"));
}
BENCHMARK(BM_getSetting_missing);

void BM_setSetting(benchmark::State& state) {
  Store s;
  long long n = 0;
  for (auto _ : state) s.store->setSetting("energy", ++n);
}
BENCHMARK(BM_setSetting);

// The same read as getSetting with no digest: one kept, prepared SELECT by key.
void BM_barePreparedSelect(benchmark::State& state) {
  Store s;
  auto select = s.db->prepare("SELECT \"int\", \"text\", hash FROM settings WHERE var = ?1");
  for (auto _ : state) {
    select.bind(1, "energy");
    while (select.step() == engine::db::Statement::Step::Row) {
      benchmark::DoNotOptimize(select.int64(0));
      benchmark::DoNotOptimize(select.text(2));
    }
    select.reset();
  }
}
BENCHMARK(BM_barePreparedSelect);

// A player action of 20 settings writes: each on its own (0) or all in one transaction (1).
void BM_TwentyWriteAction(benchmark::State& state) {
  Store s;
  const bool together = state.range(0) != 0;
  long long n = 0;
  auto writes = [&] {
    for (int i = 0; i < 20; ++i) s.store->setSetting(i % 2 ? "balance" : "energy", ++n);
  };
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (together) {
      vandrel::playerAction(*s.db, writes);
    } else {
      writes();
    }
  }
  // Wall time, since a sync to disk waits without using the processor.
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["ofBudget"] = ms / double(state.iterations()) / engine::kFrameMs;
}
BENCHMARK(BM_TwentyWriteAction)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
