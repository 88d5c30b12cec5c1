#include "shell/screens/tutorial.h"

#include "shell/game.h"
#include "shell/ui/fonts.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/text_breaker.h"

namespace vandrel {

namespace {

const TutorialText* findStep(const Game& game, int step) {
  for (const TutorialText& t : game.tutorialTexts())
    if (t.step == step) return &t;
  return nullptr;
}

// An invisible 200 by 100 area that still takes touches; act runs when a touch ends on it.
void touchArea(engine::Display& d, engine::Group& group, double x, double y, std::function<void()> act) {
  onRelease(addHitArea(d, &group, x, y, 200, 100), std::move(act));
}

engine::Group* textBlock(Game& game, engine::Group& group, const std::string& text, const TextStyle& style,
                         double left, double top) {
  engine::Group* block = game.display().newGroup(&group);
  block->x = left;
  block->y = top;
  WordList words;
  textBreaker(text, words, *block, style);
  return block;
}

}  // namespace

void showTutorial(Game& game, engine::Group& group, const std::string& place) {
  const int step = static_cast<int>(game.getSetting("tutorial_step").toInt());
  if (step <= 0 || step > kTutorialSteps) return;
  const TutorialText* s = findStep(game, step);
  if (!s || s->script != place) return;

  engine::Display& d = game.display();
  const Translation& t = game.translation();
  const double h = d.contentHeight();
  // The overlay is laid out from the bottom-left corner, y upwards.
  auto up = [h](double y) { return h - y; };

  addBlocker(d, &group, 0.8);
  engine::Image* guide = addArt(d, &group, "helper-927x461", 0, 0);
  guide->setSize(927, 461);
  guide->anchorX = 0;
  guide->anchorY = 1;
  guide->x = 0;
  guide->y = h;

  d.newText(&group, {.text = t["step"] + " " + std::to_string(step) + " " + t["from"] + " " +
                             std::to_string(kTutorialSteps),
                     .font = fontBebasNeueBold, .fontSize = 30, .x = 650, .y = up(400)});

  engine::NodeRef<engine::Group> overlay(&group);
  auto clear = [overlay] {
    if (engine::Group* g = overlay.get()) g->removeChildren();
  };
  touchArea(d, group, 550, up(180), [&game, clear] {
    game.setSetting("tutorial_step", -1);
    game.platform().analytics->logEvent("leaveTutorial");
    clear();
  });
  touchArea(d, group, 775, up(180), [&game, clear, step] {
    game.setSetting("tutorial_step", step + 1);
    clear();
    if (game.getSetting("tutorial_step").toInt() > kTutorialSteps)
      game.platform().analytics->logEvent("completeTutorial");
  });

  const double size = s->fontSize;
  textBlock(game, group, t.lang() == "ru" ? s->text_ru : s->text_en,
            TextStyle{.font = fontPTSansCaptionBold,
                      .size = size,
                      .color = {25.0 / 255, 25.0 / 255, 25.0 / 255, 1},
                      .replacecolor = engine::Color{1, 182.0 / 255, 5.0 / 255, 1},
                      .shadow = ShadowColor{0, 0, 0, 0},
                      .width = 500,
                      .wordspacing = 8,
                      .lineheight = size,
                      .align = "left"},
            420, up(360));
  textBlock(game, group, t["cancel_tutorial"],
            TextStyle{.font = fontBebasNeueBold,
                      .size = 28,
                      .color = {1, 1, 1, 1},
                      .replacecolor = engine::Color{1, 182.0 / 255, 5.0 / 255, 1},
                      .shadow = ShadowColor{0, 0, 0, 1},
                      .width = 135,
                      .wordspacing = 6,
                      .lineheight = 30,
                      .align = "center"},
            480, up(200));
  addShadowedText(d, &group, step == kTutorialSteps ? t["close"] : t["continue"], 780, up(168), 36, 1);
}

}  // namespace vandrel
