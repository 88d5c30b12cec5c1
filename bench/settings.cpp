// The settings store goes to the database on every call (the top bars read three settings a
// second). Compares getSetting and setSetting with the bare prepared read they are built on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "shell/services/databases.h"
#include "shell/services/settings_store.h"

namespace {

// A documents database file with the game's tables and a handful of settings, as on a phone.
struct Store {
  Store(const char* platform = "Android")
      : path((std::filesystem::temp_directory_path() /
              ("vandrel-bench-settings-" + std::to_string(::getpid()) + ".db"))
                 .string()),
        integrity(build, platform, "0123456789abcdef0123456789abcdef") {
    std::filesystem::remove(path);
    db = engine::db::Database::open(path, engine::db::Database::Mode::ReadWriteCreate).db;
    vandrel::Databases dbs;
    dbs.storage = std::move(db);
    dbs.createTables();
    db = std::move(dbs.storage);
    store.emplace(*db, integrity);
    for (const char* key : {"balance", "energy", "subversion", "luck", "intuition", "games"})
      store->setSetting(key, 1000);
    store->setSetting("username", "Anonimous");
  }
  ~Store() {
    store.reset();
    db.reset();
    std::filesystem::remove(path);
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

}  // namespace

BENCHMARK_MAIN();
