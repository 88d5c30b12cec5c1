// The relay client's frame cutting over a buffer of many hub messages, against memmem finding
// the same markers in the same bytes (the floor: no copying, no state). Time per frame should
// stay flat from 1k to 100k frames. The whole poll (line reads, cutting, JSON decoding and the
// callback, on the scripted socket) is measured beside them for scale.
#include "auction/relvox.h"

#include <benchmark/benchmark.h>
#include <string.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/net/fake_tcp.h"

namespace {

// A sendBid hub message of the room channel, about 230 bytes as a frame.
std::string frames(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out +=
        "__JSON__START__{\"action\":\"sendBid\",\"owner\":\"5f2b9c0e7a1d4e3f8b6a2c9d0e1f7a3b\","
        "\"timestamp\":1712345678.25,\"value\":\"{\\\"bidStepNext\\\":100,\\\"lastBidder\\\":"
        "\\\"Anonimous 2\\\",\\\"name\\\":\\\"Anonimous 2\\\",\\\"time\\\":12,\\\"value\\\":" +
        std::to_string(1000 + i) + "}\"}__JSON__END__";
  }
  return out;
}

void perFrame(benchmark::State& state, const std::string& bytes, int count) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_frame"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MemmemFloor(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string bytes = frames(count);
  const char* end = bytes.data() + bytes.size();
  for (auto _ : state) {
    int found = 0;
    const char* at = bytes.data();
    for (;;) {
      auto* start = static_cast<const char*>(memmem(at, end - at, "__JSON__START__", 15));
      if (!start) break;
      auto* stop =
          static_cast<const char*>(memmem(start + 15, end - start - 15, "__JSON__END__", 13));
      if (!stop) break;
      ++found;
      at = stop + 13;
    }
    if (found != count) state.SkipWithError("frames lost");
    benchmark::DoNotOptimize(found);
  }
  perFrame(state, bytes, count);
}

// All of it in one read, cut in one poll.
void BM_RelvoxCut(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string bytes = frames(count);
  for (auto _ : state) {
    vandrel::RelvoxFrames cutter;
    cutter.append(bytes);
    int found = 0;
    std::size_t json = 0;
    while (auto cut = cutter.next()) {
      ++found;
      json += cut->json.size();
    }
    cutter.compact();
    if (found != count) state.SkipWithError("frames lost");
    benchmark::DoNotOptimize(json);
  }
  perFrame(state, bytes, count);
}

// The same bytes in 4 KiB reads, each cut and compacted as one poll would.
void BM_RelvoxCutInReads(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string bytes = frames(count);
  constexpr std::size_t kRead = 4096;
  for (auto _ : state) {
    vandrel::RelvoxFrames cutter;
    int found = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kRead) {
      cutter.append(std::string_view(bytes).substr(at, kRead));
      while (cutter.next()) ++found;
      cutter.compact();
    }
    if (found != count) state.SkipWithError("frames lost");
    benchmark::DoNotOptimize(found);
  }
  perFrame(state, bytes, count);
}

// One whole poll of the client: line reads, cutting, decoding, and the callback.
void BM_RelvoxPoll(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string bytes = frames(count);
  engine::Engine eng;
  engine::FakeTcpConnector tcp;
  engine::Lifetime owner;
  auto client = vandrel::Relvox::create(eng, tcp, "relay.bench", 1337, owner.owner());
  int found = 0;
  client->subscribe({.callback = [&](const nlohmann::json&) { ++found; }});
  auto peer = tcp.last();
  for (auto _ : state) {
    state.PauseTiming();
    found = 0;
    peer->incoming.push_back(bytes);
    state.ResumeTiming();
    client->enterFrame();
    if (found != count) state.SkipWithError("frames lost");
  }
  perFrame(state, bytes, count);
}

}  // namespace

BENCHMARK(BM_MemmemFloor)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RelvoxCut)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RelvoxCutInReads)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RelvoxPoll)->Arg(1000)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();
