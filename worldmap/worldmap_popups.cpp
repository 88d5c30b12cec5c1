#include "worldmap/worldmap_popups.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/sounds.h"
#include "shell/ui/fonts.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/shadow.h"
#include "shell/ui/text_breaker.h"

namespace vandrel {

namespace {

struct RateTexts {
  const char* request;
  const char* secondLine;
  const char* answers[3];
};
constexpr RateTexts kRateEn{"Please rate our game", "", {"NOT GOOD", "GOOD", "VERY GOOD"}};
constexpr RateTexts kRateRu{"Пожалуйста, оцените нашу игру", "", {"ПЛОХО", "СРЕДНЕ", "ХОРОШО"}};

void closeRate(Game& game, const engine::NodeRef<engine::Group>& layer) {
  game.sounds().soundButtons();
  if (auto* l = layer.get()) l->removeSelf();
}

}  // namespace

engine::Group* showAbout(Game& game) {
  game.sounds().soundButtons();
  game.location().creditsSeen();
  engine::Display& d = game.engine().display();
  const double cx = d.contentWidth() / 2, cy = d.contentHeight() / 2;
  engine::Group* g = d.newGroup(nullptr);
  g->name = "credits";
  addBlocker(d, g);
  addArt(d, g, "popup-med-579x516", cx, cy);
  const char* keys[6] = {"programmers", nullptr, "design", "dunmarsh", "author", "corvelle"};
  const Translation& tr = game.translation();
  for (int i = 0; i < 6; ++i) {
    std::string s = keys[i] ? tr[keys[i]] : tr["trevask"] + ", " + tr["polwren"];
    engine::Text* t = d.newEmbossedText(g, {.text = s, .font = fontBebasNeueBold, .fontSize = 30,
                                            .x = cx, .y = cy - 150 + i * 52.0});
    if (i % 2 == 0) t->setFillColor(kGold);
  }
  engine::Image* closeBtn = addArt(d, g, "close-btn", cx + 260, cy - 230);
  engine::NodeRef<engine::Group> self(g);
  onRelease(closeBtn, [&game, self] {
    game.sounds().soundButtons();
    engine::Group* me = self.get();
    if (!me) return;
    while (me->numChildren() > 0) me->child(me->numChildren() - 1)->removeSelf();
  });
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
  engine::Display& d = game.engine().display();
  const double cx = d.contentWidth() / 2, cy = d.contentHeight() / 2;
  const RateTexts& texts = game.translation().lang() == "ru" ? kRateRu : kRateEn;
  addBlocker(d, rateLayer);
  engine::Image* panel = addPicture(d, rateLayer, "images/rate-window-479x331.png", cx, cy);
  panel->xScale = panel->yScale = 1.5;
  addShadowedText(d, rateLayer, texts.request, cx, cy - 110, 44);
  addShadowedText(d, rateLayer, texts.secondLine, cx, cy - 60, 34);
  const double answerX[3] = {cx - 220, cx, cx + 220};
  for (int i = 0; i < 3; ++i) addShadowedText(d, rateLayer, texts.answers[i], answerX[i], cy + 60, 36);

  engine::NodeRef<engine::Group> layer(rateLayer);
  engine::Rect* rateBad = addHitArea(d, rateLayer, cx - 110, cy + 60, 440, 110);
  rateBad->name = "rateBad";
  engine::Rect* rateGame = addHitArea(d, rateLayer, cx + 220, cy + 60, 220, 110);
  rateGame->name = "rateGame";
  engine::Rect* thanksNo = addHitArea(d, rateLayer, cx + 330, cy - 215, 90, 90);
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
  engine::Display& d = game.engine().display();
  const double h = d.contentHeight();
  const Translation& tr = game.translation();
  addBlocker(d, hintLayer);
  engine::Image* helper = addArt(d, hintLayer, "helper-927x461", 0, h);
  helper->anchorX = 0;
  helper->anchorY = 1;

  // Word by word, as every guide text; the two blocks are placed by their groups.
  engine::Group* luckyBlock = d.newGroup(hintLayer);
  luckyBlock->x = 460;
  luckyBlock->y = h - 390;
  TextStyle lucky{.font = fontPTSansCaptionBold, .size = 28, .color = {25 / 255.0, 25 / 255.0, 25 / 255.0, 1},
                  .replacecolor = kGold, .shadow = ShadowColor{0, 0, 0, 0}, .width = 400,
                  .wordspacing = 8, .lineheight = 35, .align = "left"};
  WordList words;
  textBreaker(tr["get_lucky"], words, *luckyBlock, lucky);
  engine::Group* cancelBlock = d.newGroup(hintLayer);
  cancelBlock->x = 480;
  cancelBlock->y = h - 188;
  TextStyle cancelStyle{.font = fontBebasNeueBold, .size = 34, .color = {1, 1, 1, 1}, .replacecolor = kGold,
                        .shadow = ShadowColor{0, 0, 0, 1}, .width = 145, .wordspacing = 6,
                        .lineheight = 30, .align = "center"};
  words.clear();
  textBreaker(tr["cancel"], words, *cancelBlock, cancelStyle);
  engine::Text* upgradeLabel = d.newText(hintLayer, {.text = tr["upgrade"], .font = fontBebasNeueBold,
                                                     .fontSize = 34, .x = 780, .y = h - 168});
  addShadow(*upgradeLabel, 2, 2, fontBebasNeueBold, 0, 0, 0, 1);

  engine::Rect* cancel = addHitArea(d, hintLayer, 550, h - 180, 200, 100);
  cancel->name = "hintCancel";
  engine::Rect* upgrade = addHitArea(d, hintLayer, 775, h - 180, 200, 100);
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
