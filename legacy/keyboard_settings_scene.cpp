#include "legacy/keyboard_settings_scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "legacy/legacy_parts.h"
#include "legacy/older_top_bar.h"
#include "shell/game.h"
#include "shell/ui/fonts.h"

namespace vandrel::legacy {

namespace {
// Tied to the art: the striped top with the bar and the title; on the white below, the
// arrows (100 x 260) at the right edge, the description level with them on the left, and the
// save button 100 units above the bar's lower edge.
constexpr double kLinesBottom = 160;
constexpr double kArrowsRight = 70, kArrowsY = 310, kArrowsW = 100, kArrowsH = 260;
constexpr double kDescLeft = 60, kDescGap = 60, kDescSize = 24;
constexpr double kSaveAbove = 100, kSaveLabelSize = 30;
// The hidden field sits above the top edge of the screen.
constexpr engine::TextFieldOptions kHiddenField{.y = -60, .width = 200, .height = 30, .secure = true};
}  // namespace

KeyboardSettingsScene::KeyboardSettingsScene(Game& game)
    : MainScene(game, {.killTimers = false, .backKey = false}) {}

KeyboardSettingsScene::~KeyboardSettingsScene() = default;

void KeyboardSettingsScene::enter(const engine::SceneParams&) {
  Game& game = this->game();
  engine::Engine& eng = game.engine();
  engine::Display& d = game.display();
  const Translation& t = game.translation();
  engine::Group* root = this->root();
  const double cx = d.contentWidth() / 2;

  engine::Group* back = d.newGroup(root);
  addLinesBackground(d, back, kLinesBottom);
  bar_ = std::make_unique<OlderTopBar>(game, root, nullptr, [this] {
    this->game().platform().native->setKeyboardFocus(0);
  });
  addWhitePanel(d, back, kLinesBottom);
  addTitle(d, back, t["settings"]);

  engine::Image* strip =
      addPicture(d, root, "images/duskvarn-bg" + d.screen().artSuffix() + ".png", cx, 0);
  strip->name = "keyboardBar";
  strip->anchorY = 1;  // placed by its lower edge
  strip->setSize(d.contentWidth(), strip->height());
  strip_ = strip;

  const double ax = d.contentWidth() - kArrowsRight;
  addArt(d, root, "settings-arrows", ax, kArrowsY);
  for (double step : {-kBarStep, kBarStep}) {
    const double y = kArrowsY + (step < 0 ? -1 : 1) * kArrowsH / 4;
    engine::Rect* area = addHitArea(d, root, ax, y, kArrowsW, kArrowsH / 2);
    area->name = step < 0 ? "arrowUp" : "arrowDown";
    area->addTouchListener([this, step](const engine::TouchEvent& e) { return moveBar(step, e); });
  }

  const double descWidth = ax - kArrowsW / 2 - kDescGap - kDescLeft;
  engine::Text* desc = d.newText(root, {.text = t["settings_desc"],
                                        .font = fontPTSansCaptionBold,
                                        .fontSize = kDescSize,
                                        .width = descWidth,
                                        .x = kDescLeft,
                                        .y = kArrowsY});
  desc->anchorX = 0;
  desc->setFillColor(kInk);

  engine::Group* save = d.newGroup(root);
  save->name = "saveButton";
  save_ = save;
  engine::Image* button = addArt(d, save, "btn-narrow-green", cx, 0);
  addLabel(d, save, t["save"], cx, 0, kSaveLabelSize);
  button->addTouchListener([this](const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) leaveToMenu();
    return true;
  });

  const int64_t stored = game.getSetting("keybord_height").toInt();
  placeBar(stored > 0 ? static_cast<double>(stored) : kBarTopLimit);

  engine::NativeControls& native = *game.platform().native;
  engine::TextFieldOptions hidden = kHiddenField;
  hidden.x = cx;
  field_ = native.newTextField(hidden);
  native.setKeyboardFocus(field_);
  bar_->startTicker();
  showKB_ = eng.input().addTouchObserver(root->owner(),
                                         [this](const engine::TouchEvent& e) { showKB(e); });
  barMover_ = eng.addFrameListener(root->owner(), [this](const engine::FrameEvent&) { barMover(); });
}

void KeyboardSettingsScene::leave() {
  Game& game = this->game();
  if (bar_) bar_->stopTicker();
  if (field_) game.platform().native->removeTextField(field_);
  field_ = 0;
  game.engine().input().removeTouchObserver(showKB_);
  game.engine().removeFrameListener(barMover_);
}

// An arrow held moves the bar; let go, it stops and the bar's place is stored. The arrow
// keeps the touch, so the bar stops even when the finger slides off it.
bool KeyboardSettingsScene::moveBar(double step, const engine::TouchEvent& e) {
  switch (e.phase) {
    case engine::TouchPhase::Began:
      movement_ = step;
      game().engine().input().setFocus(e.target, e.id);
      break;
    case engine::TouchPhase::Moved:
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      movement_ = 0;
      game().setSetting("keybord_height", static_cast<long long>(barY_));
      break;
  }
  return true;
}

void KeyboardSettingsScene::barMover() {
  if (movement_ == 0) return;
  const double bottom = game().display().contentHeight() - kBarBottomMargin;
  placeBar(std::clamp(barY_ + movement_, kBarTopLimit, bottom));
}

void KeyboardSettingsScene::placeBar(double lowerEdge) {
  barY_ = lowerEdge;
  if (auto* s = strip_.get()) s->y = lowerEdge;
  if (auto* s = save_.get()) s->y = lowerEdge - kSaveAbove;
}

void KeyboardSettingsScene::showKB(const engine::TouchEvent& e) {
  if (e.phase == engine::TouchPhase::Ended && field_)
    game().platform().native->setKeyboardFocus(field_);
}

// The save button stores nothing itself: the arrows stored the bar's place already.
void KeyboardSettingsScene::leaveToMenu() {
  game().platform().native->setKeyboardFocus(0);
  legacy::leaveToMenu(game(), root());
}

}  // namespace vandrel::legacy
