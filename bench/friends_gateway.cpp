// The friends gateway's showFriendsVK for a friends list of 10,000 (the most one request may
// carry), beside its peer: the same 10,000 ids looked up one query each, as the gateway once
// did. Both on the stand-in's own database, in memory, with its seeded players.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/json/json.h"
#include "engine/net/http_client.h"
#include "server/database.h"
#include "server/form.h"
#include "server/friends_gateway.h"
#include "server/log.h"
#include "server/vk_players.h"

namespace {

using namespace vandrel::server;

struct Players {
  Players() {
    std::string error;
    db = Database::open(":memory:", log, error);
    players = std::make_unique<VkPlayers>(*db);
  }
  Log log{stderr};
  std::unique_ptr<Database> db;
  std::unique_ptr<VkPlayers> players;
};

std::string friendsBody() {
  engine::Json items = engine::Json::array();
  for (std::size_t i = 0; i < kMaxFriendIds; ++i) items.push_back({{"id", 1001 + i}});
  const engine::Json reply = {{"response", {{"count", kMaxFriendIds}, {"items", items}}}};
  return "action=showFriendsVK&data=" + engine::percentEncode(engine::dumpJson(reply));
}

void BM_ShowFriends10000(benchmark::State& state) {
  Players p;
  FriendsGateway gateway(*p.players);
  const Form form = Form::parse(friendsBody());
  for (auto _ : state) benchmark::DoNotOptimize(gateway.handle(form));
}
BENCHMARK(BM_ShowFriends10000)->Unit(benchmark::kMillisecond);

// The peer: one query per id.
void BM_OneQueryPerId10000(benchmark::State& state) {
  Players p;
  for (auto _ : state) {
    auto lock = p.db->lock();
    std::int64_t found = 0;
    for (std::int64_t id = 1001; id < 1001 + static_cast<std::int64_t>(kMaxFriendIds); ++id) {
      Statement one(*p.db, "SELECT visits FROM vk_players WHERE vk_id = ?");
      one.bind(id);
      if (one.step()) found += one.integer(0);
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_OneQueryPerId10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
