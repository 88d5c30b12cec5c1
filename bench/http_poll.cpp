// The HTTP client is polled once every frame; this measures what a poll costs with nothing in
// flight and with requests waiting on a server that has not answered yet.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "engine/net/curl_http_client.h"
#include "engine/net/http_client.h"
#include "support/loopback.h"

static void BM_PollIdle(benchmark::State& state) {
  engine::CurlHttpClient http;
  for (auto _ : state) http.poll();
}
BENCHMARK(BM_PollIdle);

static void BM_PollWaiting(benchmark::State& state) {
  int port = 0;
  int fd = testing_support::bindLoopback(true, port);  // listens, never answers
  engine::CurlHttpClient http;
  for (int i = 0; i < state.range(0); ++i) {
    engine::HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(port) + "/wait";
    r.timeoutMs = 600000;
    http.send(r, {}, [](const engine::HttpReply&) {});
  }
  for (auto _ : state) http.poll();
  state.counters["in_flight"] = static_cast<double>(http.inFlight());
  ::close(fd);
}
BENCHMARK(BM_PollWaiting)->Arg(3)->Arg(20);

static void BM_FormBody(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> fields = {
      {"action", "updateBid"}, {"username", "Аноним"}, {"value", "1500"}, {"data", std::string(2000, 'x')}};
  for (auto _ : state) benchmark::DoNotOptimize(engine::formBody(fields));
}
BENCHMARK(BM_FormBody);

BENCHMARK_MAIN();
