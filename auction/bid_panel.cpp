/*
 * Builds the raise and pass buttons and the countdown once, in the constructor, then updates them
 * through stored node references. Those references can outlive their nodes, so the methods test
 * them first and do nothing when the node is gone. The panel holds no auction state: the caller
 * passes in the step and the countdown, and even dimmed reads its answer from the group's alpha.
 */
#include "auction/bid_panel.h"

#include <string>

#include "auction/bid_rules.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::auction {

namespace {
// Tied to the buttons' art (raise 260 × 100, pass 200 × 100) and the rows above them. x is
// from the right edge of the content area, y from its bottom for the buttons and from its
// top for the title and countdown.
constexpr double kRaiseRight = 150, kButtonsBottom = 65;
constexpr double kPassRight = 410;
constexpr double kRaiseTextDy = -20, kRaiseTextSize = 34;
constexpr double kValueDx = -14, kValueDy = 20, kValueSize = 32;
constexpr double kCoinGap = 20;
constexpr double kPassTextSize = 42;
constexpr double kHeadY = 108;
constexpr double kTitleRight = 190, kTitleSize = 44;
constexpr double kStopwatchRight = 160, kHandDy = 3;
constexpr double kMinutesRight = 104, kDotsRight = 96, kSecondsRight = 88, kTimeSize = 44;
constexpr int kHandTurnMs = 100;
constexpr double kDimmedAlpha = 0.5;
constexpr const char* kGrey = "filter.grayscale";
}  // namespace

BidPanel::BidPanel(Game& game, engine::Group* parent, std::function<void()> onRaise,
                   std::function<void()> onPass)
    : game_(game) {
  engine::Display& d = game.display();
  const auto& t = game.translation();
  const double w = d.contentWidth(), h = d.contentHeight();
  engine::Group* g = d.newGroup(parent);
  g->name = "bidPanel";
  group_ = g;

  // Both buttons share by; at a content width of 1280 the raise button stands at x 1130 and the
  // pass button at 870.
  const double bx = w - kRaiseRight, by = h - kButtonsBottom;
  engine::Image* raise = addArt(d, g, "raise-btn", bx, by);
  raise->name = "raiseButton";
  raise_ = raise;
  onRelease(raise, std::move(onRaise));
  addShadowedText(d, g, t["raise"], bx, by + kRaiseTextDy, kRaiseTextSize);
  value_ = addShadowedText(d, g, std::to_string(kFirstBid), bx + kValueDx, by + kValueDy, kValueSize);
  value_.text->name = "raiseButtonValue";
  engine::Image* coin = addArt(d, g, "coin", bx, by + kValueDy);
  coin->name = "raiseButtonIcon";
  coin_ = coin;
  // Runs after value_ and coin_ are both set, since it places one from the other's measured width.
  placeCoin();

  engine::Image* pass = addArt(d, g, "pass-btn", w - kPassRight, by);
  pass->name = "passButton";
  onRelease(pass, std::move(onPass));
  addShadowedText(d, g, t["pass"], w - kPassRight, by, kPassTextSize);

  const ShadowedText title = addShadowedText(d, g, t["bids"], w - kTitleRight, kHeadY, kTitleSize);
  title.setAnchorX(1);
  addArt(d, g, "stopwatch", w - kStopwatchRight, kHeadY);
  engine::Image* hand = addArt(d, g, "stopwatch-arrow", w - kStopwatchRight, kHeadY + kHandDy);
  hand->name = "bidsTimeArrow";
  hand->anchorY = 1;  // it turns about the dial's centre
  hand_ = hand;
  // Minutes are anchored at their right edge and seconds at their left, so a wider number grows
  // away from the colon.
  minutes_ = addShadowedText(d, g, "0", w - kMinutesRight, kHeadY, kTimeSize);
  minutes_.setAnchorX(1);
  minutes_.text->name = "bidsTimeTextMinutes";
  dots_ = addShadowedText(d, g, ":", w - kDotsRight, kHeadY, kTimeSize);
  dots_.text->name = "bidsTimeTextDots";
  seconds_ = addShadowedText(d, g, "5", w - kSecondsRight, kHeadY, kTimeSize);
  seconds_.setAnchorX(0);
  seconds_.text->name = "bidsTimeText";
}

void BidPanel::placeCoin() {
  engine::Image* coin = coin_.get();
  if (!coin || !value_.text) return;
  // The text is centred on its x, so half its width reaches its right edge: a label 60 wide at x
  // 500 puts the coin at 550.
  coin->x = value_.text->x + value_.text->width() / 2 + kCoinGap;
}

void BidPanel::showRaiseStep(int64_t step, bool moveCoin) {
  if (!group_) return;
  // Set before the coin moves, because placeCoin measures the new label.
  value_.setBoth(std::to_string(step));
  if (moveCoin) placeCoin();
}

void BidPanel::dim() {
  // Nothing in this class raises the alpha again.
  if (engine::Group* g = group_.get()) g->alpha = kDimmedAlpha;
}

bool BidPanel::dimmed() const {
  const engine::Group* g = group_.get();
  return g && g->alpha < 1;
}

void BidPanel::setRaiseGrey(bool grey) {
  engine::Image* raise = raise_.get();
  if (!raise) return;
  if (grey)
    raise->setFillEffect(kGrey);
  else
    raise->clearFillEffect();
}

void BidPanel::showCountdown(double countdown) {
  if (!group_) return;
  const CountdownFace face = countdownFace(countdown);
  minutes_.setBoth(face.minutes);
  seconds_.setBoth(face.seconds);
  // The colon flips on each call, so it blinks at the pace of the caller's updates.
  dots_.setVisible(!dots_.text->isVisible);
  if (engine::Image* hand = hand_.get())
    game_.engine().transitions().to(hand, {.rotation = face.handRotation, .time = kHandTurnMs});
}

}  // namespace vandrel::auction
