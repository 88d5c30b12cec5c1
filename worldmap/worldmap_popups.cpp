#include "worldmap/worldmap_popups.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/screens/guide_overlay.h"
#include "shell/screens/modal_popup.h"
#include "shell/services/sounds.h"
#include "shell/ui/fonts.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/text_styles.h"

namespace vandrel {

namespace {

struct RateTexts {
  const char* request;
  const char* secondLine;
  const char* answers[3];
};
constexpr RateTexts kRateEn{"Please rate our game", "", {"NOT GOOD", "GOOD", "VERY GOOD"}};
constexpr RateTexts kRateRu{"Пожалуйста, оцените нашу игру", "", {"ПЛОХО", "СРЕДНЕ", "ХОРОШО"}};

// Tied to the popup art: offsets from the content area's centre.
constexpr double kCreditsSize = 30, kCreditsFirstY = -211, kCreditsLineStep = 58;  // the first heading on the title band
constexpr double kCreditsCloseX = 250, kCreditsCloseY = -222;

// The rate panel is one picture for both art scales, drawn half as large again: the request on
// its title band, the second line under it, each answer under its face; the spots lie over the
// faces with their answers and over the close mark.
constexpr double kRateScale = 1.5;
constexpr double kRateRequestX = -42;  // the band stops short of the close mark
constexpr double kRateRequestY = -175, kRateSecondLineY = -110, kRateAnswerY = 101;
constexpr double kRateAnswerX[3] = {-216, 0, 216};
struct Spot {
  double x, y, w, h;
};
constexpr Spot kRateBad{-108, 40, 432, 170};  // the left and middle answers
constexpr Spot kRateGame{216, 40, 216, 170};  // the right answer
constexpr Spot kThanksNo{305, -177, 90, 90};  // the close mark

// The luck hint's texts, from the bottom-left corner like the guide's art.
constexpr double kHintMessageLeft = 460, kHintMessageTop = 390;
constexpr double kHintMessageSize = 28, kHintMessageWidth = 400, kHintMessageLine = 35;
constexpr double kHintCancelTop = 188, kHintCancelWidth = 145, kHintLabelSize = 34;

void closeRate(Game& game, const engine::NodeRef<engine::Group>& layer) {
  game.sounds().soundButtons();
  if (auto* l = layer.get()) l->removeSelf();
}

}  // namespace

engine::Group* showAbout(Game& game) {
  game.sounds().soundButtons();
  game.location().creditsSeen();
  engine::Display& d = game.display();
  ModalPopup popup(game, nullptr, "popup-med-579x516");
  popup.closeLastFirst();
  engine::Group* g = popup.group();
  g->name = "credits";
  const char* keys[6] = {"programmers", nullptr, "design", "dunmarsh", "author", "corvelle"};
  const Translation& tr = game.translation();
  for (int i = 0; i < 6; ++i) {
    std::string s = keys[i] ? tr[keys[i]] : tr["trevask"] + ", " + tr["polwren"];
    engine::Text* t =
        d.newEmbossedText(g, {.text = s,
                              .font = fontBebasNeueBold,
                              .fontSize = kCreditsSize,
                              .x = popup.centreX(),
                              .y = popup.centreY() + kCreditsFirstY + i * kCreditsLineStep});
    if (i % 2 == 0) t->setFillColor(kGold);  // the headings
  }
  popup.addCloseButtonAt(kCreditsCloseX, kCreditsCloseY);
  return g;
}

bool rateDue(Game& game) {
  const long long played = game.getSetting("played_games").toInt();
  return game.getSetting("rated").toInt() != 1 && played > 0 && played % 5 == 0;
}

bool hintDue(Game& game) {
  const long long lost = game.getSetting("lost_games").toInt();
  return game.getSetting("show_hint_cancelled").toInt() != 1 && lost > 0 && lost % 15 == 0;
}

void rate(Game& game, engine::Group* root, engine::Group* rateLayer) {
  root->insert(rateLayer);
  engine::NodeRef<engine::Group> layer(rateLayer);
  game.engine().timers().performWithDelay(rateLayer->owner(), 500, [&game, layer](const engine::TimerEvent&) {
    if (auto* l = layer.get()) drawRate(game, l);
  });
}

void drawRate(Game& game, engine::Group* rateLayer) {
  engine::Display& d = game.display();
  const RateTexts& texts = game.translation().lang() == "ru" ? kRateRu : kRateEn;
  ModalPopup popup(game, rateLayer,
                   ModalPopup::PicturePath{"images/rate-window-479x331.png", kRateScale});
  engine::Group* g = popup.group();
  const double cx = popup.centreX(), cy = popup.centreY();
  addShadowedText(d, g, texts.request, cx + kRateRequestX, cy + kRateRequestY, 44);
  addShadowedText(d, g, texts.secondLine, cx, cy + kRateSecondLineY, 34);
  for (int i = 0; i < 3; ++i)
    addShadowedText(d, g, texts.answers[i], cx + kRateAnswerX[i], cy + kRateAnswerY, 36);

  // Closing any spot removes the whole rate layer.
  engine::NodeRef<engine::Group> layer(rateLayer);
  engine::Rect* rateBad =
      addHitArea(d, g, cx + kRateBad.x, cy + kRateBad.y, kRateBad.w, kRateBad.h);
  rateBad->name = "rateBad";
  engine::Rect* rateGame =
      addHitArea(d, g, cx + kRateGame.x, cy + kRateGame.y, kRateGame.w, kRateGame.h);
  rateGame->name = "rateGame";
  engine::Rect* thanksNo =
      addHitArea(d, g, cx + kThanksNo.x, cy + kThanksNo.y, kThanksNo.w, kThanksNo.h);
  thanksNo->name = "thanksNo";
  onRelease(rateBad, [&game, layer] {
    closeRate(game, layer);
    game.setSetting("rated", 1);
    game.platform().urls->openUrl(game.build().supportSite);
  });
  onRelease(rateGame, [&game, layer] {
    closeRate(game, layer);
    const BuildSettings& b = game.build();
    game.platform().urls->openUrl(game.platformName() == "Android" ? b.storePageAndroid : b.storePageIos);
    game.setSetting("rated", 1);
  });
  onRelease(thanksNo, [&game, layer] {
    closeRate(game, layer);
    game.setSetting("rated", 1);
  });
}

void showHint(Game& game, engine::Group* hintLayer) {
  const Translation& tr = game.translation();
  GuideOverlay guide(game, *hintLayer);
  guide.addMessage(tr["get_lucky"],
                   guideMessageStyle(kHintMessageSize, kHintMessageWidth, kHintMessageLine),
                   kHintMessageLeft, kHintMessageTop);
  guide.addLeftLabel(tr["cancel"], guideButtonStyle(kHintLabelSize, kHintCancelWidth),
                     kHintCancelTop);
  guide.addRightLabel(tr["upgrade"], kHintLabelSize);

  engine::Rect* cancel = guide.addButton(GuideOverlay::Left);
  cancel->name = "hintCancel";
  engine::Rect* upgrade = guide.addButton(GuideOverlay::Right);
  upgrade->name = "hintUpgrade";
  engine::NodeRef<engine::Group> layer(hintLayer);
  // Every phase counts, but a drag over the spot need not write the store on each move.
  cancel->addTouchListener([&game, layer, stored = false](const engine::TouchEvent& e) mutable {
    if (!stored) game.setSetting("show_hint_cancelled", 1);
    stored = true;
    if (e.phase == engine::TouchPhase::Ended) {
      game.sounds().soundButtons();
      if (auto* l = layer.get()) l->removeChildren();
    }
    return true;
  });
  onRelease(upgrade, [&game] {
    game.sounds().soundButtons();
    game.engine().scenes().gotoScene(scenes::warehouse,
                                     engine::SceneParams().set("scroll", "luck"));
  });
  game.setSetting("lost_games", game.getSetting("lost_games").toInt() + 1);
}

}  // namespace vandrel
