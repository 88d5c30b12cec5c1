#include "worldmap/worldmap_scene.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/screens/tutorial.h"
#include "shell/services/banners.h"
#include "shell/ui/fonts.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/top_bar.h"
#include "worldmap/bottom_bar.h"
#include "worldmap/city_popup.h"
#include "worldmap/high_scores.h"
#include "worldmap/vortex.h"
#include "worldmap/worldmap_popups.h"

namespace vandrel {

namespace {
constexpr int kBannerEveryEntries = 20;
// The map's top bar: every field, no menu button.
const TopBarVariant kWorldmapBar{};

// The friends scene's slider may still stand on the stage when the player comes back.
void removeFriendsSlider(engine::Display& d) {
  engine::Group& stage = d.stage();
  for (size_t i = stage.numChildren(); i-- > 0;)
    if (engine::Node* n = stage.child(i); n && n->name == "friendsSlider") n->removeSelf();
}

// The title on the map art's cartouche in the upper right, which every screen width shows: a
// large faint copy behind a smaller dark one, both right-aligned so that a longer translation
// still fits. x from the content area's centre.
constexpr double kTitleRight = 500;
constexpr double kFaintSize = 84, kFaintY = 134;
constexpr double kDarkSize = 52, kDarkDx = -24, kDarkY = 136;
constexpr engine::Color kFaintColor{1, 1, 1, 0.15}, kDarkColor{0.16, 0.12, 0.08, 0.9};

// The sea goes on past the map's sides, so a wide screen shows no bare bars beside it.
void drawSea(engine::Display& d, engine::Group* layer) {
  engine::Image* sea = addArt(d, layer, "worldmap-sea", d.contentWidth() / 2, d.contentHeight() / 2);
  sea->setSize(d.contentWidth(), d.contentHeight());
}

void drawTitle(engine::Display& d, engine::Group* layer, const std::string& title) {
  const double right = d.contentWidth() / 2 + kTitleRight;
  engine::Text* faint = d.newText(
      layer,
      {.text = title, .font = fontBebasNeueBold, .fontSize = kFaintSize, .x = right, .y = kFaintY});
  faint->setFillColor(kFaintColor);
  engine::Text* dark = d.newText(layer, {.text = title,
                                         .font = fontBebasNeueBold,
                                         .fontSize = kDarkSize,
                                         .x = right + kDarkDx,
                                         .y = kDarkY});
  dark->setFillColor(kDarkColor);
  faint->anchorX = dark->anchorX = 1;
}
}  // namespace

WorldmapScene::WorldmapScene(Game& game) : MainScene(game, {.enteringEvent = "enteringWorldmap"}) {}

WorldmapScene::~WorldmapScene() = default;

void WorldmapScene::enter(const engine::SceneParams& params) {
  Game& game = this->game();
  engine::Display& d = game.display();

  removeFriendsSlider(d);
  const bool fromWin = params.str("from") == "win";

  engine::Group* root = this->root();
  engine::Group* background = d.newGroup(root);
  engine::Group* popupLayer = d.newGroup(root);
  engine::Group* rateLayer = d.newGroup(root);
  engine::Group* hintLayer = d.newGroup(root);
  popupLayer->name = "popupLayer";
  rateLayer->name = "rateLayer";
  hintLayer->name = "hintLayer";

  drawSea(d, background);
  addPicture(d, background, "images/worldmap" + d.screen().artSuffix() + ".jpg", d.contentWidth() / 2,
             d.contentHeight() / 2);
  drawTitle(d, background, game.translation()["worldmap"]);
  vortexListener_ = drawGalaxy(game, background, root->owner());
  bar_ = std::make_unique<TopBar>(game, root, kWorldmapBar);
  drawBottomBar(game, background);
  soundSwitch_ = SoundSwitch::draw(game, background);
  drawAnchors(game, background, popupLayer);
  if (engine::Group* bar = bar_->group()) background->insert(bar);

  if (rateDue(game)) rate(game, root, rateLayer);
  if (hintDue(game)) showHint(game, hintLayer);
  postHighScores(game);

  const long long entries = game.getSetting("entering_menu").toInt() + 1;
  game.setSetting("entering_menu", entries);
  if (entries >= kBannerEveryEntries || game.banners().immediateShowBanner() != 0) {
    game.setSetting("entering_menu", 0);
    game.banners().showBanner();
  }

  // Above the scene, like the credits, but a step left open goes with the scene and waits for
  // its place to be asked for again.
  engine::Group* tutorial = d.newGroup(nullptr);
  tutorial->name = "worldmapTutorial";
  tutorial_ = tutorial;
  showTutorial(game, *tutorial, fromWin ? "worldmap_after_sells" : "worldmap");
}

void WorldmapScene::leave() {
  game().engine().removeFrameListener(vortexListener_);
  if (auto* t = tutorial_.get()) t->removeSelf();
}

}  // namespace vandrel
