#include "legacy/car_shop_scene.h"

#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"
#include "legacy/leaderboard_post.h"
#include "legacy/legacy_parts.h"
#include "legacy/older_top_bar.h"
#include "shell/game.h"
#include "shell/services/exchanges.h"
#include "shell/services/form_post.h"

namespace vandrel::legacy {

namespace {
// Tied to the art. The striped top holds the bar, the fixed title and its separator; on the
// white below, the list begins with a second separator and the heading, then the grid of
// blocks (230 x 150), four to a row, centred.
constexpr double kLinesBottom = 160, kSepY = 146;
constexpr double kListSepY = 190, kHeadingY = 218, kHeadingSize = 30;
constexpr double kGridTop = 325, kColumnStep = 245, kRowStep = 190;
constexpr double kChosenDy = 88, kChosenSize = 24;  // under a block
constexpr double kListTail = 60;                    // the list scrolls a little past the grid
constexpr int kColumns = 4;
constexpr engine::Color kChosenColor{0.1, 0.55, 0.15, 1};

struct Cell {
  double x, y;
};
Cell cellOf(int car, double cx) {
  const int r = (car + kColumns - 1) / kColumns;  // ceil(car / 4)
  const int c = car - kColumns * (r - 1);
  return {cx + kColumnStep * (c - (kColumns + 1) / 2.0), kGridTop + kRowStep * (r - 1)};
}
}  // namespace

CarShopScene::CarShopScene(Game& game) : MainScene(game, {.killTimers = false, .backKey = false}) {}

CarShopScene::~CarShopScene() = default;

void CarShopScene::enter(const engine::SceneParams&) {
  Game& game = this->game();
  engine::Display& d = game.display();
  engine::Group* root = this->root();
  engine::Group* back = d.newGroup(root);
  addLinesBackground(d, back, kLinesBottom);
  addWhitePanel(d, back, kLinesBottom);
  engine::Group* center = d.newGroup(root);
  engine::Group* front = d.newGroup(root);
  bar_ = std::make_unique<OlderTopBar>(game, root);
  createCenter(center, front);
  bar_->startTicker();
}

void CarShopScene::leave() {
  if (bar_) bar_->stopTicker();
}

// The title stays put in front of the list, on a copy of the striped top that hides what
// scrolls past above the white.
void CarShopScene::createCenter(engine::Group* layer, engine::Group* front) {
  Game& game = this->game();
  engine::Display& d = game.display();
  const double cx = d.contentWidth() / 2;
  addLinesBackground(d, front, kLinesBottom);
  addTitle(d, front, game.translation()["shop"]);
  addArt(d, front, "sep-line", cx, kSepY);

  engine::ScrollView* scroll = addListScroll(game.engine(), layer);
  scroll->name = "carList";
  engine::Group* list = scroll->content();
  addArt(d, list, "sep-line", cx, kListSepY);
  addInkLabel(d, list, game.translation()["premium_cars"], cx, kHeadingY, kHeadingSize);

  for (int car = 1; car <= kPremiumCarCount; ++car) {
    const Cell at = cellOf(car, cx);
    addArt(d, list, "premium-car-block", at.x, at.y);
    engine::Image* highlight = addArt(d, list, "premium-car-block-current", at.x, at.y);
    highlight->name = "car-" + std::to_string(car);
    highlight->isVisible = false;
    highlight->isHitTestable = true;  // the whole block takes the touch, chosen or not
    highlight->addTouchListener(
        [this, car](const engine::TouchEvent& e) { return buyCarListener(car, e); });
    highlights_[car] = highlight;
    addPicture(d, list, "images/cars/pr-" + std::to_string(car) + ".png", at.x, at.y);
  }
  const double gridEnd = cellOf(kPremiumCarCount, cx).y + kRowStep / 2;
  scroll->setScrollSize(0, gridEnd + kListTail);

  engine::Group* chosen = d.newGroup(list);
  chosen->name = "chosen";
  addInkLabel(d, chosen, game.translation()["chosen"], 0, 0, kChosenSize)->setFillColor(kChosenColor);
  chosen_ = chosen;
  const int selected = static_cast<int>(game.getSetting("selected_car").toInt());
  markChosen(selected >= 1 && selected <= kPremiumCarCount ? selected : 0);
}

// A drag is handed to the list by the list itself once it moves past 10 units; what ends on
// a block is a choice.
bool CarShopScene::buyCarListener(int car, const engine::TouchEvent& e) {
  if (e.phase != engine::TouchPhase::Ended) return true;
  markChosen(car);
  Game& game = this->game();
  game.setSetting("selected_car", car);
  // The game's own post: leaving the shop at once must not cut it short, or the leaderboard
  // would keep the old car while this one is stored.
  postLeaderboard(game,
                  engine::formBody({{"action", "changeCar"},
                                    {"car", std::to_string(car)},
                                    {"userid", std::to_string(game.userid())}}),
                  game.exchanges().owner(), dummy, Resend::Never);
  return true;
}

// 0 marks none.
void CarShopScene::markChosen(int car) {
  for (int n = 1; n <= kPremiumCarCount; ++n)
    if (auto* h = highlights_[n].get()) h->isVisible = n == car;
  engine::Group* chosen = chosen_.get();
  if (!chosen) return;
  chosen->isVisible = car != 0;
  if (car == 0) return;
  const Cell at = cellOf(car, game().display().contentWidth() / 2);
  chosen->x = at.x;
  chosen->y = at.y + kChosenDy;
  chosen->toFront();
}

}  // namespace vandrel::legacy
