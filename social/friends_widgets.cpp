/*
 * Draws the coin figures and row buttons into a parent group the caller supplies. A row button and
 * its labels are separate siblings placed at the same point, so the button must be added first for
 * the labels to lie over it.
 */
#include "social/friends_widgets.h"

#include "shell/ui/text_styles.h"

namespace vandrel::social {

namespace {
constexpr double kCoinSize = 36, kCoinGap = 6;
constexpr double kRowLabelDy = -10, kRowFigureDy = 14, kRowLabelSize = 22, kRowLabelWidth = kRowButtonW - 20;
constexpr double kRowCoinScale = 0.6;
}  // namespace

ShadowedText addCoinFigure(engine::Display& d, engine::Group* parent, const std::string& figure, double x,
                           double y, double size, double scale, bool gold) {
  // Added at x 0 for now, because the pair can only be centred once the text's width is known.
  ShadowedText t = addShadowedText(d, parent, figure, 0, y, size);
  if (gold) t.text->setFillColor(kGold);
  const double coin = kCoinSize * scale;
  const double total = coin + kCoinGap * scale + t.text->width();
  // With x 100, scale 0.6 and a text 40 wide, the coin is 21.6 and the gap 3.6, 65.2 in all: the
  // left edge is 67.4, the coin's centre 78.2 and the text starts at 92.6.
  const double left = x - total / 2;
  engine::Image* icon = addArt(d, parent, "coin", left + coin / 2, y);
  icon->setSize(coin, coin);
  t.text->anchorX = 0;
  t.text->x = left + coin + kCoinGap * scale;
  // The shadow must move with the text, keeping its offset of 2 to the right.
  if (t.shadow) {
    t.shadow->anchorX = 0;
    t.shadow->x = t.text->x + 2;
  }
  return t;
}

engine::Image* addRowButton(engine::Display& d, engine::Group* parent, double x, double y) {
  engine::Image* button = addArt(d, parent, "friends-btn-green", x, y);
  button->setSize(kRowButtonW, kRowButtonH);
  return button;
}

void addRowButtonLabels(engine::Display& d, engine::Group* parent, double x, double y, const std::string& label,
                        const std::string& figure, bool goldFigure) {
  addFittedLabel(d, parent, label, x, y + kRowLabelDy, kRowLabelSize, kRowLabelWidth);
  addCoinFigure(d, parent, figure, x, y + kRowFigureDy, kRowLabelSize, kRowCoinScale, goldFigure);
}

void addRowButtonLabel(engine::Display& d, engine::Group* parent, double x, double y, const std::string& label) {
  addFittedLabel(d, parent, label, x, y, kRowLabelSize, kRowLabelWidth);
}

void setLabelAlpha(const ShadowedText& t, double alpha) {
  if (t.text) t.text->alpha = alpha;
  if (t.shadow) t.shadow->alpha = alpha;
}

}  // namespace vandrel::social
