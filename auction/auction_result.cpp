/*
 * Prices a container, saves the counters of a result and draws the popup that closes an auction.
 * Sums are taken in double and pass through shownFigure before they become whole numbers. The
 * ResultPopup constructor adds only the title; the caller then picks showWin or showLoss, which
 * add to the same group and draw nothing once that group is gone.
 */
#include "auction/auction_result.h"

#include <algorithm>
#include <cmath>

#include "core/build_settings.h"
#include "shell/game.h"
#include "shell/services/item_value.h"
#include "shell/services/player_action.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/text_styles.h"

namespace vandrel::auction {

namespace {
// Tied to the popup art (579 × 516); dy from its centre, dx from its centre for the figures.
constexpr const char* kPicture = "popup-med-579x516";
constexpr double kTitleDy = -205;
constexpr double kCongratsDy = -118, kCongratsSize = 46;
constexpr double kYwtsDy = -66, kNycDy = -26, kLineSize = 34;
constexpr double kOpenContainerDy = 40, kOpenContainerSize = 28;
constexpr double kButtonDy = 150, kButtonLabelDy = 17, kButtonLabelSize = 30;
constexpr double kWinnerDy = -128, kWinnerSize = 34, kNameDy = -88, kNameSize = 40;
constexpr double kFiguresDy = -22, kFiguresPitch = 50, kFigureSize = 32;
constexpr double kLabelDx = -240, kFigureDx = 196, kCoinDx = 222;

// Computed in doubles, whose range no sum of 64-bit prices leaves, then held in the shown range.
int64_t shownFigure(double value) {
  const auto limit = static_cast<double>(kMaxShownFigure);
  // The clamp must come before the cast, since converting a double outside the int64_t range is
  // undefined behaviour.
  return static_cast<int64_t>(std::clamp(value, -limit, limit));
}
}  // namespace

int64_t containerPrice(const ObjectArray& objects) {
  double sum = 0;
  for (const ContainerObject& o : objects) {
    const ItemMeta& m = o.meta;
    // Durability picks a band and the band a factor: a price of 200 at a factor of 0.5 would add
    // 100.
    sum += static_cast<double>(m.price) * valueFactor(conditionBand(m.durability));
    if (!m.attach) continue;
    for (const ItemMeta& c : *m.attach)
      sum += static_cast<double>(c.price) * static_cast<double>(c.item_amount) *
             valueFactor(conditionBand(c.durability));
  }
  // Adding a half and flooring sends halves upward on both sides of zero: 2.5 gives 3 and -2.5
  // gives -2, where std::round would give -3.
  return shownFigure(std::floor(sum + 0.5));
}

bool countAuction(Game& game, std::initializer_list<std::string_view> keys) {
  // The increments share one callback, so playerAction can keep or drop them together; its result
  // is returned to the caller.
  return playerAction(game.db_storage(), [&] {
    for (std::string_view key : keys) game.setSetting(key, game.getSetting(key).toInt() + 1);
  });
}

std::vector<std::string> winAchievements(const BuildSettings& build, std::string_view aucType) {
  // A kind other than gold or silver leaves just the general win in the list.
  std::vector<std::string> ids{build.achievementAuctionWin};
  if (aucType == "gold") ids.push_back(build.achievementGoldWin);
  if (aucType == "silver") ids.push_back(build.achievementSilverWin);
  return ids;
}

ResultPopup::ResultPopup(Game& game, engine::Group* popupGroup)
    : game_(game), popup_(game, popupGroup, kPicture) {
  popup_.addTitle(game.translation()["sales_finished"], kTitleDy);
}

void ResultPopup::showWin(std::function<void()> onOpen) {
  engine::Display& d = game_.display();
  const auto& t = game_.translation();
  engine::Group* g = group();
  if (!g) return;
  const double cx = popup_.centreX(), cy = popup_.centreY();
  addShadowedText(d, g, t["congrats"], cx, cy + kCongratsDy, kCongratsSize).text->setFillColor(kGold);
  addShadowedText(d, g, t["ywts"], cx, cy + kYwtsDy, kLineSize);
  addShadowedText(d, g, t["nyc"], cx, cy + kNycDy, kLineSize);
  addShadowedText(d, g, t["open_container"], cx, cy + kOpenContainerDy, kOpenContainerSize);
  // The button gets an empty label because its caption is two texts, placed 17 above and 17 below
  // its centre.
  popup_.addButton("rate-btn", "", 0, kButtonDy, std::move(onOpen))->name = "openContainerButton";
  addShadowedText(d, g, t["open"], cx, cy + kButtonDy - kButtonLabelDy, kButtonLabelSize);
  addShadowedText(d, g, t["container"], cx, cy + kButtonDy + kButtonLabelDy, kButtonLabelSize);
}

void ResultPopup::showLoss(const Bid& winning, int64_t price, std::function<void()> onContinue) {
  engine::Display& d = game_.display();
  const auto& t = game_.translation();
  engine::Group* g = group();
  if (!g) return;
  const double cx = popup_.centreX(), cy = popup_.centreY();
  addShadowedText(d, g, t["winner"], cx, cy + kWinnerDy, kWinnerSize);
  addShadowedText(d, g, winning.name, cx, cy + kNameDy, kNameSize).text->setFillColor(kGold);

  // Subtracted as doubles so that extreme prices cannot overflow int64_t. A container worth 1200
  // won for 1500 gives -300, shown in pink; an even result of 0 is green.
  const double earnedSum = static_cast<double>(price) - static_cast<double>(winning.value);
  const int64_t earned = shownFigure(earnedSum);
  struct Line {
    const char* label;
    int64_t figure;
    const char* name;
    engine::Color color;
  };
  const Line lines[] = {
      {"player_spent", shownFigure(static_cast<double>(winning.value)), "spentFigure", kWhite},
      {"container_price", shownFigure(static_cast<double>(price)), "priceFigure", kWhite},
      {"player_earned", earned, "earnedFigure", earnedSum < 0 ? kNegativePink : kPositiveGreen}};
  double y = cy + kFiguresDy;
  for (const Line& line : lines) {
    // Labels grow rightward from their left edge and figures leftward from a shared right edge, so
    // the digits line up beside the coins.
    addShadowedText(d, g, t[line.label], cx + kLabelDx, y, kFigureSize).setAnchorX(0);
    const ShadowedText figure =
        addShadowedText(d, g, std::to_string(line.figure), cx + kFigureDx, y, kFigureSize);
    figure.setAnchorX(1);
    figure.text->name = line.name;
    figure.text->setFillColor(line.color);
    addArt(d, g, "coin", cx + kCoinDx, y);
    y += kFiguresPitch;
  }
  popup_.addButton("rate-btn", t["continue"], 0, kButtonDy, std::move(onContinue));
}

}  // namespace vandrel::auction
