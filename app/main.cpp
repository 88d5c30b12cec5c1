// The vandrel program: a window by default, or --headless with a script.
// Until the game's scenes exist it shows a small demo scene: texts in Latin and Cyrillic,
// pictures, touches and transitions.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/harness/program.h"
#include "engine/widgets/scroll_view.h"

namespace {

using namespace engine;

// A small striped picture written once to the temporary folder, so the demo shows a real
// file (loaded by absolute path) without depending on the game's art.
std::string demoPicture() {
  namespace fs = std::filesystem;
  std::string path = (fs::temp_directory_path() / "vandrel-demo-crate.png").string();
  if (fs::exists(path)) return path;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return path;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      bool edge = x < 6 || y < 6 || x > 89 || y > 89;
      bool plank = (y / 16) % 2 == 0;
      Uint32 c = edge ? SDL_MapRGBA(s->format, 90, 50, 20, 255)
                      : plank ? SDL_MapRGBA(s->format, 200, 140, 60, 255)
                              : SDL_MapRGBA(s->format, 170, 110, 40, 255);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

class DemoScene final : public Scene {
 public:
  explicit DemoScene(Engine& eng) : eng_(eng) {}

  void create(const SceneParams&) override {
    Display& d = eng_.display();
    double w = d.contentWidth();
    Rect* bg = d.newRect(view(), w / 2, 384, w, 768);
    bg->setFillColor(0.08, 0.12, 0.2);
    bg->name = "background";

    Text* title = d.newEmbossedText(view(), {.text = "VANDREL", .font = "BebasNeueBold",
                                             .fontSize = 96, .x = w / 2, .y = 90});
    title->setFillColor(1, 0.8, 0.2);
    d.newText(view(), {.text = "Аукцион контейнеров — торги начинаются!", .fontSize = 34,
                       .x = w / 2, .y = 170});
    d.newText(view(), {.text = "Storage container auctions: tap, drag and scroll.",
                       .fontSize = 26, .x = w / 2, .y = 215});

    std::string crate = demoPicture();
    for (int i = 0; i < 3; ++i) {
      Image* img = d.newImage(view(), crate, 180 + i * 130.0, 330);
      img->name = "crate";
      if (i == 1) {
        img->setFillEffect("filter.hue");
        img->setEffectParam("angle", 120);
      }
      if (i == 2) img->setFillEffect("filter.grayscale");
    }

    Rect* button = d.newRoundedRect(view(), w / 2, 460, 300, 80, 16);
    button->setFillColor(0.2, 0.6, 0.3);
    button->name = "button";
    counter_ = d.newText(view(), {.text = "Нажми меня / Tap me", .fontSize = 28, .x = w / 2, .y = 460});
    spinner_ = d.newRect(view(), w / 2 + 220, 460, 50, 50);
    spinner_->setFillColor(0.9, 0.3, 0.3);
    button->addTouchListener([this](const TouchEvent& e) {
      if (e.phase == TouchPhase::Ended) onButton();
      return true;
    });

    Rect* knob = d.newRect(view(), 200, 620, 70, 70);
    knob->setFillColor(0.3, 0.5, 0.95);
    knob->name = "knob";
    knob->addTouchListener([this, knob](const TouchEvent& e) {
      if (e.phase == TouchPhase::Began) eng_.input().setFocus(knob, e.id);
      if (e.phase == TouchPhase::Moved) knob->x = e.x, knob->y = e.y;
      return true;
    });

    ScrollView* list = newScrollView(eng_, view(), {.x = w - 230, .y = 560, .width = 360,
                                                   .height = 300, .horizontalScrollDisabled = true,
                                                   .backgroundColor = {0.15, 0.18, 0.28, 1}});
    list->name = "list";
    const char* rows[] = {"Чемодан", "Велосипед", "Гитара", "Lamp", "Телевизор", "Clock",
                          "Картина", "Radio", "Самовар", "Chair"};
    int i = 0;
    for (const char* row : rows) {
      Rect* r = d.newRect(list->content(), 180, 30 + i * 60.0, 340, 52);
      r->setFillColor(i % 2 ? 0.25 : 0.3, 0.3, 0.4);
      d.newText(list->content(), {.text = row, .fontSize = 26, .x = 180, .y = 30 + i * 60.0});
      ++i;
    }

    Line* line = d.newLine(view(), 60, 740, w - 60, 740);
    line->strokeWidth = 3;
    line->setStrokeColor(1, 0.8, 0.2);

    // A slow pulse that runs as long as the scene does.
    pulse(title);
  }

 private:
  void pulse(Node* n) {
    eng_.transitions().to(n, {.xScale = 1.05, .yScale = 1.05, .time = 800,
                              .easing = Easing::InOutQuad, .onComplete = [this](Node* m) {
                                eng_.transitions().to(m, {.xScale = 1, .yScale = 1, .time = 800,
                                                          .easing = Easing::InOutQuad,
                                                          .onComplete = [this](Node* k) { pulse(k); }});
                              }});
  }

  void onButton() {
    if (!counter_ || !spinner_) return;
    ++taps_;
    counter_->setText("Нажатий: " + std::to_string(taps_) + " / Taps: " + std::to_string(taps_));
    eng_.transitions().cancel(spinner_.get());
    eng_.transitions().to(spinner_.get(), {.rotation = spinner_->rotation + 90, .time = 400,
                                     .easing = Easing::OutExpo});
  }

  Engine& eng_;
  NodeRef<Text> counter_;
  NodeRef<Rect> spinner_;
  int taps_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return runProgram(args, [](Engine& eng, const ProgramOptions&) {
    eng.scenes().define("demo", [&eng] { return std::make_unique<DemoScene>(eng); });
    eng.scenes().gotoScene("demo");
  });
}
