// The auction board generates every row's container while it opens, so one board's nine
// containers must cost well under one 16.7 ms frame. Measured on the real dictionary, in the
// dearest ordinary city (15) and the galaxy city (16), with the player's luck at the top level.
// Beside them: one bare pass over the item cache, the floor of the generator's reads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "auction/container_generator.h"
#include "engine/db/sqlite.h"
#include "shell/services/databases.h"

namespace {

using engine::db::Database;
using engine::db::Statement;
using vandrel::auction::ContainerGenerator;
using vandrel::auction::GenerationInputs;

constexpr double kFrameMs = 1000.0 / 60;

struct City {
  GenerationInputs inputs;
  double ratios[3] = {1, 1, 1};
};

// The dictionary and its item cache, opened once for every benchmark.
struct Dictionary {
  Dictionary() {
    const std::string path = std::string(VANDREL_RESOURCES_DIR) + "/data.db";
    dictionary = Database::open(path, Database::Mode::ReadOnly).db;
    cache = Database::openMemory("item cache").db;
    if (!dictionary || !vandrel::fillItemCache(*dictionary, *cache)) {
      std::fprintf(stderr, "cannot read the dictionary %s\n", path.c_str());
      std::exit(1);
    }
  }
  City city(int64_t id) {
    City c;
    auto s = dictionary->prepare(
        "SELECT reputation, special_reputation, price, silver_ratio, golden_ratio FROM cities "
        "WHERE id = ?1");
    s.bind(1, id);
    if (s.step() == Statement::Step::Row)
      c = {{s.int64(0), s.int64(1), s.number(2), 0}, {1, s.number(3), s.number(4)}};
    auto luck = dictionary->prepare("SELECT luck FROM luck ORDER BY id DESC LIMIT 1");
    if (luck.step() == Statement::Step::Row) c.inputs.luck = luck.int64(0);
    return c;
  }
  std::unique_ptr<Database> dictionary;
  std::unique_ptr<Database> cache;
};

Dictionary& dictionary() {
  static Dictionary d;
  return d;
}

// Runs body once an iteration and reports the share of one frame it costs, in percent.
template <typename Body>
void againstFrame(benchmark::State& state, int64_t containersPerIteration, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  state.SetItemsProcessed(state.iterations() * containersPerIteration);
  state.counters["frame_pct"] =
      100 * spent.count() / static_cast<double>(state.iterations()) / kFrameMs;
}

// The board's first row: a new generator, which reads the cache for the row's kind.
void BM_oneContainerCold(benchmark::State& state) {
  const City city = dictionary().city(state.range(0));
  std::mt19937 random(1);
  againstFrame(state, 1, [&] {
    ContainerGenerator gen(*dictionary().cache, random, city.inputs);
    benchmark::DoNotOptimize(gen.generateItems(city.ratios[2]));
  });
}
BENCHMARK(BM_oneContainerCold)->Arg(15)->Arg(16)->Unit(benchmark::kMicrosecond);

// A later row of the same kind: the generator already holds the kind's rows.
void BM_oneContainer(benchmark::State& state) {
  const City city = dictionary().city(state.range(0));
  std::mt19937 random(1);
  ContainerGenerator gen(*dictionary().cache, random, city.inputs);
  againstFrame(state, 1, [&] { benchmark::DoNotOptimize(gen.generateItems(city.ratios[2])); });
}
BENCHMARK(BM_oneContainer)->Arg(15)->Arg(16)->Unit(benchmark::kMicrosecond);

// A whole board as it opens: a new generator, seeded, three rows of each kind; with text 1,
// every lot's JSON text for its row record too.
void BM_wholeBoard(benchmark::State& state) {
  const City city = dictionary().city(state.range(0));
  const bool withText = state.range(1) == 1;
  std::mt19937 random;
  uint32_t seed = 0;
  againstFrame(state, 9, [&] {
    random.seed(++seed);
    ContainerGenerator gen(*dictionary().cache, random, city.inputs);
    for (double ratio : city.ratios)
      for (int row = 0; row < 3; ++row) {
        const auto container = gen.generateItems(ratio);
        if (withText)
          benchmark::DoNotOptimize(vandrel::auction::encodeObjectArray(container.objectArray));
      }
  });
}
BENCHMARK(BM_wholeBoard)
    ->ArgsProduct({{15, 16}, {0, 1}})
    ->ArgNames({"city", "text"})
    ->Unit(benchmark::kMicrosecond);

// The floor of a generator's reads: one bare pass over the cache's items, every column.
void BM_bareItemScan(benchmark::State& state) {
  auto scan = dictionary().cache->prepare(
      "SELECT id, name, w, h, center, img, price, can_contain_items, has_value, "
      "located_only_in_box, item_amount, reputation, drop_rate, \"group\", weight, category, "
      "quality FROM items ORDER BY id");
  againstFrame(state, 0, [&] {
    int64_t sum = 0;
    while (scan.step() == Statement::Step::Row) {
      for (int c = 0; c < 17; ++c) sum += c == 1 || c == 5 ? scan.text(c).size() : scan.int64(c);
    }
    scan.reset();
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_bareItemScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
