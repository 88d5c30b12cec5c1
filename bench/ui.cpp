// hueTest over a container picture's size (it runs once per tint, on the CPU), a board's nine
// tinted containers drawn through the renderer with each of the two hue filters, and
// textBreaker laying out a popup's sentence with shadows and placeholders.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/render/filters.h"
#include "shell/ui/hue_filter.h"
#include "shell/ui/text_breaker.h"

namespace {

void BM_hueTest720x760(benchmark::State& state) {
  engine::PixelBuffer base{720, 760, std::vector<uint8_t>(size_t(720) * 760 * 4)};
  for (size_t i = 0; i < base.rgba.size(); i += 4) {
    base.rgba[i] = uint8_t(i * 7);
    base.rgba[i + 1] = uint8_t(i * 3);
    base.rgba[i + 2] = uint8_t(i / 5);
    base.rgba[i + 3] = (i / 4) % 9 == 0 ? 0 : 255;
  }
  for (auto _ : state) {
    engine::PixelBuffer px = base;
    vandrel::hueTest(px, 137);
    benchmark::DoNotOptimize(px.rgba.data());
  }
  state.SetItemsProcessed(state.iterations() * 720 * 760);
}
BENCHMARK(BM_hueTest720x760)->Unit(benchmark::kMillisecond);

// The real container picture: flat colours in long runs.
void BM_hueTestContainerPicture(benchmark::State& state) {
  engine::Console console;
  engine::ImageLibrary images(VANDREL_RESOURCES_DIR, console);
  SDL_Surface* s = images.surface("images/cont-empty@2x.png");
  if (!s) {
    state.SkipWithError("no container picture in the resources folder");
    return;
  }
  engine::PixelBuffer base{s->w, s->h, std::vector<uint8_t>(size_t(s->w) * s->h * 4)};
  SDL_LockSurface(s);
  for (int row = 0; row < s->h; ++row)
    std::memcpy(&base.rgba[size_t(row) * s->w * 4], static_cast<uint8_t*>(s->pixels) + row * s->pitch,
                size_t(s->w) * 4);
  SDL_UnlockSurface(s);
  for (auto _ : state) {
    engine::PixelBuffer px = base;
    vandrel::hueTest(px, 137);
    benchmark::DoNotOptimize(px.rgba.data());
  }
  state.SetItemsProcessed(state.iterations() * s->w * s->h);
}
BENCHMARK(BM_hueTestContainerPicture)->Unit(benchmark::kMillisecond);

// Nine container pictures at the size of a board row's icon, each under its own hue, drawn in
// one frame: with the platform's hue filter (0, most devices) or hueTest (1). The hues differ
// from frame to frame, so every frame tints anew.
void BM_NineTintedContainers(benchmark::State& state) {
  const bool custom = state.range(0) != 0;
  engine::Engine eng;
  vandrel::registerHueTest(eng.filters());
  engine::Display& d = eng.display();
  const char* picture = "images/cont-empty@2x.png";
  if (!eng.images().size(picture)) {
    state.SkipWithError("no container picture in the resources folder");
    return;
  }
  const char* architecture = custom ? "iPhone7,2" : "x86_64";
  uint64_t runsBefore = eng.renderer().stats().filterRuns;
  double ms = 0;
  int frame = 0;
  for (auto _ : state) {
    engine::Group* board = d.newGroup();
    for (int i = 0; i < 9; ++i) {
      engine::Image* icon = d.newImageRect(board, picture, 144, 152);
      icon->x = 120 + (i % 3) * 180;
      icon->y = 100 + (i / 3) * 180;
      vandrel::setHueTint(*icon, std::fmod(frame * 9.37 + i * 41.3, 360), architecture);
    }
    auto start = std::chrono::steady_clock::now();
    eng.render();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    board->removeSelf();
    d.collectGarbage();
    ++frame;
  }
  state.counters["ofBudget"] = ms / frame / engine::kFrameMs;
  state.counters["filterRuns"] = double(eng.renderer().stats().filterRuns - runsBefore) / frame;
}
BENCHMARK(BM_NineTintedContainers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_textBreakerPopupSentence(benchmark::State& state) {
  engine::Engine eng;
  vandrel::TextStyle style{.font = "PTSansCaptionBold", .size = 26, .color = {1, 1, 1, 1},
                           .replacecolor = engine::Color{1, 0.8, 0.05, 1},
                           .shadow = vandrel::ShadowColor{0, 0, 0, 0.5},
                           .width = 520, .wordspacing = 7, .lineheight = 30, .align = "center"};
  const vandrel::Replacements repl{{"##1", "1 250"}, {"##2", "4 800"}};
  const std::string text =
      "Вы выиграли контейнер за ##1 монет! Эксперт оценил находку в ##2, а значит вам стоит "
      "заглянуть на склад и решить, что продать, а что оставить для коллекции.";
  for (auto _ : state) {
    engine::Group* g = eng.display().newGroup();
    vandrel::WordList words;
    vandrel::textBreaker(text, words, *g, style, repl);
    benchmark::DoNotOptimize(words.data());
    g->removeSelf();
    eng.display().collectGarbage();
  }
}
BENCHMARK(BM_textBreakerPopupSentence)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
