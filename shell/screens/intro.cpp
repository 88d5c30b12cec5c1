/*
 * Starts the sound and all three fades at once and leaves the rest to two timers counted from the
 * same moment. The fade-out begins at 4010 ms and takes 1000, so it ends at 5010, just as the
 * second timer opens the world map. Both callbacks use this, and both timers are registered under
 * the owner of life_.
 */
#include "shell/screens/intro.h"

#include "shell/scene_names.h"

namespace vandrel {

void Intro::showLogo() {
  sounds_.playStream("sounds/logo.mp3");
  auto& d = eng_.display();
  double w = d.contentWidth(), h = d.contentHeight();
  engine::Rect* dark = d.newRect(nullptr, w / 2, h / 2, w, h);
  dark->setFillColor(0, 0, 0);
  dark->alpha = 0;
  engine::Image* first = d.newImage(nullptr, "images/zarvell.png", w / 2, h / 2);
  first->alpha = 0;
  // Starts 100 units past the right edge: on a width of 1000 it slides from x = 1100 to 785.
  engine::Image* second = d.newImage(nullptr, "images/pellark.png", w + 100, h / 2);
  second->alpha = 0;

  auto& tr = eng_.transitions();
  tr.to(first, {.alpha = 1, .time = 2000});
  tr.to(dark, {.alpha = 1, .time = 1500});
  tr.to(second, {.x = w / 2 + 285, .alpha = 1, .time = 1500, .easing = engine::Easing::InOutExpo});

  engine::NodeRef<engine::Node> refs[] = {first, second, dark};
  eng_.timers().performWithDelay(life_.owner(), kFadeOutAtMs, [this, refs](const engine::TimerEvent&) {
    for (const auto& r : refs) {
      // A node that was removed in the meantime gives null here and is skipped.
      if (engine::Node* n = r.get()) eng_.transitions().to(n, {.alpha = 0, .time = 1000});
    }
  });
  eng_.timers().performWithDelay(life_.owner(), kWorldmapAtMs, [this](const engine::TimerEvent&) {
    eng_.scenes().gotoScene(scenes::worldmap);
    sounds_.soundMusic();
  });
}

}  // namespace vandrel
