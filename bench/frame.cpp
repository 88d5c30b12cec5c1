// A steady frame of a 2,000-node tree (500 texts): tick, one touch dispatch, and rendering
// to the software target. Nothing changes between frames, so no text is drawn again.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"

namespace {

using namespace engine;

struct Scene2000 {
  Engine eng;
  size_t nodes = 0;
  size_t texts = 0;

  Scene2000() {
    Display& d = eng.display();
    // 100 groups of 5 texts and 14 shapes: 100 + 500 + 1400 = 2,000 nodes.
    for (int g = 0; g < 100; ++g) {
      Group* cell = d.newGroup();
      cell->x = 20 + (g % 10) * 134;
      cell->y = 20 + (g / 10) * 74;
      ++nodes;
      for (int s = 0; s < 14; ++s) {
        Rect* r = s % 3 == 0 ? d.newRoundedRect(cell, 10 + (s % 7) * 16, 10 + (s / 7) * 40, 14, 10, 3)
                             : d.newRect(cell, 10 + (s % 7) * 16, 10 + (s / 7) * 40, 14, 10);
        r->setFillColor(0.2 + 0.05 * s, 0.4, 0.6, s % 2 ? 1 : 0.7);
        ++nodes;
      }
      for (int t = 0; t < 5; ++t) {
        Text* txt = d.newText(cell, {.text = (t % 2 ? "Лот " : "Bid ") + std::to_string(g * 5 + t),
                                     .fontSize = 12, .x = 50, .y = 8 + t * 12.0});
        txt->setFillColor(1, 1, 1);
        ++nodes;
        ++texts;
      }
    }
    eng.input().touch(TouchPhase::Began, 5, 760);
    eng.frame();
    eng.render();
  }
};

void BM_SteadyFrame(benchmark::State& state) {
  Scene2000 s;
  uint64_t textsBefore = s.eng.renderer().stats().textRenders;
  double y = 760;
  for (auto _ : state) {
    s.eng.virtualClock()->advance(engine::kFrameMsFloor);
    s.eng.frame();
    y = y == 760 ? 761 : 760;
    s.eng.input().touch(TouchPhase::Moved, 5, y);
    s.eng.render();
  }
  state.counters["nodes"] = double(s.nodes);
  state.counters["texts"] = double(s.texts);
  state.counters["textRedraws"] = double(s.eng.renderer().stats().textRenders - textsBefore);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// The same frame when one shape moves every frame, so the whole tree is drawn again (texts
// still come from their cached textures).
void BM_FrameWithAChange(benchmark::State& state) {
  Scene2000 s;
  Node* moving = s.eng.display().stage().child(1);
  uint64_t textsBefore = s.eng.renderer().stats().textRenders;
  for (auto _ : state) {
    s.eng.virtualClock()->advance(engine::kFrameMsFloor);
    s.eng.frame();
    moving->x = moving->x == 20 ? 21 : 20;
    s.eng.render();
  }
  state.counters["textRedraws"] = double(s.eng.renderer().stats().textRenders - textsBefore);
}
BENCHMARK(BM_FrameWithAChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
