#include "exhibitions/exhibition_header.h"

#include "engine/engine.h"
#include "exhibitions/expozal_layout.h"
#include "shell/game.h"
#include "shell/services/timer_list.h"
#include "shell/ui/fonts.h"
#include "shell/ui/text_styles.h"

namespace vandrel::exhibitions {

namespace {

constexpr engine::Color kBoxColour{0, 0, 0, 0.55};

engine::Group* column(engine::Display& d, engine::Group* parent, double x, double scale) {
  engine::Group* g = d.newGroup(parent);
  g->x = x;
  g->xScale = g->yScale = scale;
  return g;
}

void darkBox(engine::Display& d, engine::Group* parent, double x, double y, double w, double h) {
  d.newRoundedRect(parent, x, y, w, h, 14)->setFillColor(kBoxColour);
}

// Its left edge at x, no wider than maxWidth.
ShadowedText leftText(engine::Display& d, engine::Group* parent, const std::string& s, double x, double y,
                      double size, double maxWidth) {
  ShadowedText t = addFittedLabel(d, parent, s, x, y, size, maxWidth);
  t.text->anchorX = t.shadow->anchorX = 0;
  return t;
}

void dim(std::initializer_list<engine::Node*> nodes) {
  for (engine::Node* n : nodes)
    if (n) n->alpha = kDimmed;
}

// A text block laid out word by word, its centre at (x, y) or its left edge at x. Words
// given in hidden only take their room.
engine::Group* block(engine::Display& d, engine::Group* parent, const std::string& text, const TextStyle& style,
                     const Replacements& with, double x, double y, const std::string& hidden = {}) {
  engine::Group* g = d.newGroup(parent);
  WordList words;
  textBreaker(text, words, *g, style, with);
  for (const auto& ref : words) {
    engine::Text* w = ref.get();
    if (!w || hidden.empty() || w->text() != hidden) continue;
    w->alpha = 0;
    if (engine::Text* s = w->shadow.get()) s->alpha = 0;
  }
  g->x = style.align == "left" ? x : x - style.width / 2;
  g->y = y - g->contentBounds().height() / 2;
  return g;
}

}  // namespace

ExhibitionHeader::ExhibitionHeader(ExpozalContext& ctx, std::function<void()> onTakePart,
                                   std::function<void()> onPrize)
    : ctx_(ctx), onTakePart_(std::move(onTakePart)), onPrize_(std::move(onPrize)) {}

void ExhibitionHeader::draw() {
  engine::Display& d = ctx_.game.display();
  ctx_.header->removeChildren();
  const double w = d.contentWidth(), s = headerScale(w);
  drawLeft(column(d, ctx_.header, 0, s));
  drawRight(column(d, ctx_.header, w, s));
  drawMiddle(column(d, ctx_.header, w / 2, s));

  engine::Group* title = d.newGroup(ctx_.header);
  addArt(d, title, "friends-icon", kStripTitleIconX, kStripTitleY);
  leftText(d, title, ctx_.game.translation()["vote_title"], kStripTitleX, kStripTitleY, kStripTitleSize,
           kStripTitleWidth);
}

void ExhibitionHeader::drawLeft(engine::Group* g) {
  engine::Display& d = ctx_.game.display();
  const ExhibitionInfo& info = *ctx_.info;
  const Translation& t = ctx_.game.translation();
  addArt(d, g, "exh-number", kNumberPlateX, kNumberPlateY);
  block(d, g, t["exhibition"] + " ##1", popupBodyStyle(kNumberTextSize, kNumberTextWidth), {{"##1", "#" + info.id}},
        kNumberPlateX, kNumberPlateY);

  darkBox(d, g, kWinnerBoxX, kWinnerBoxY, kWinnerBoxW, kWinnerBoxH);
  addShadowedText(d, g, t["ex_winner"], kWinnerBoxX, kWinnerTitleY, kWinnerTitleSize);
  engine::Image* cup = addArt(d, g, "exh-cup", kWinnerCupX, kWinnerCupY);
  cup->xScale = cup->yScale = kWinnerCupScale;
  addArt(d, g, "user-count", kWinnerIconX, kWinnerNameY);
  leftText(d, g, info.lastWinner, kWinnerNameX, kWinnerNameY, kWinnerNameSize, kWinnerNameWidth);
}

void ExhibitionHeader::drawRight(engine::Group* g) {
  engine::Display& d = ctx_.game.display();
  const ExhibitionInfo& info = *ctx_.info;
  const Translation& t = ctx_.game.translation();
  addArt(d, g, "exh-prizes", kPrizesPlateX, kPrizesPlateY);
  // The placeholders only take room: the figures stand at the plate's right end.
  TextStyle style = popupBodyStyle(kPrizesTextSize, kPrizesTextWidth);
  style.align = "left";
  style.replacecolor = engine::Color{1, 1, 1, 0};
  style.replaceshadow = ShadowColor{0, 0, 0, 0};
  block(d, g, t["prizes_title"], style, {{"##1", "ТУТ"}, {"##2", "ТУТ"}}, kPrizesTextLeft, kPrizesPlateY, "ТУТ");

  // From the right end leftwards: reputation with its icon, then energy with its icon.
  double right = kPrizeRight;
  for (const auto& [figure, icon] : {std::pair{info.prizeReputation, "karma-positive"}, {info.prizeEnergy, "energy"}}) {
    ShadowedText f = addShadowedText(d, g, figure, 0, kPrizesPlateY, kPrizeFigureSize);
    f.text->anchorX = f.shadow->anchorX = 1;
    f.text->x = right;
    f.shadow->x = right + 2;
    engine::Image* i = addArt(d, g, icon, 0, kPrizesPlateY);
    i->x = right - f.text->width() - kPrizeIconGap;
    right = i->x - i->width() / 2 - kPrizeGap;
  }

  darkBox(d, g, kTopBoxX, kTopBoxY, kTopBoxW, kTopBoxH);
  addShadowedText(d, g, t["top5"], kTopBoxX, kTopTitleY, kTopTitleSize);
  for (size_t i = 0; i < info.top5.size(); ++i) {
    const double y = kTopRowY + static_cast<double>(i) * kTopRowStep;
    engine::Image* badge = addArt(d, g, "exh-top5-place", kTopBadgeX, y);
    badge->xScale = badge->yScale = kTopBadgeScale;
    // White on the plain badge, as the game's other figures.
    engine::Text* place = d.newText(g, {.text = std::to_string(i + 1), .font = fontBebasNeueBold,
                                        .fontSize = kTopNameSize * 0.8, .x = kTopBadgeX, .y = y});
    place->setFillColor(kWhite);
    leftText(d, g, info.top5[i], kTopNameX, y, kTopNameSize, kTopNameWidth);
  }
}

void ExhibitionHeader::drawMiddle(engine::Group* g) {
  engine::Display& d = ctx_.game.display();
  const ExhibitionInfo& info = *ctx_.info;
  const Translation& t = ctx_.game.translation();
  addShadowedText(d, g, t["time_left"], 0, kTimeTitleY, kTimeTitleSize);
  // "00:00" until the first tick.
  ShadowedText countdown = addShadowedText(d, g, "00:00", 0, kCountdownY, kCountdownSize);
  countdown.text->name = "countdown";
  countdown_ = countdown.text;
  countdownShadow_ = countdown.shadow;
  stopwatch_ = addArt(d, g, "stopwatch", 0, kCountdownY);
  arrow_ = addArt(d, g, "stopwatch-arrow", 0, kCountdownY);
  placeStopwatch();
  turnArrow();
  ctx_.game.timers().add(g->owner(), kArrowPeriodMs, [this](const engine::TimerEvent&) { turnArrow(); });

  engine::Image* takePart = addArt(d, g, "bankomet-btn-green", 0, kTakePartY);
  takePart->name = "takePartButton";
  engine::Image* cupLeft = addArt(d, g, "exh-cup-icon", -kCupIconDx, kTakePartY);
  engine::Image* cupRight = addArt(d, g, "exh-cup-icon", kCupIconDx, kTakePartY);
  ShadowedText takeLabel = addShadowedText(d, g, t["take_part"], 0, kTakePartY, kButtonTextSize);
  if (info.takePartActive)
    onRelease(takePart, [this] { onTakePart_(); });
  else
    dim({takePart, cupLeft, cupRight, takeLabel.text, takeLabel.shadow});

  engine::Image* prize = addArt(d, g, "bankomet-btn-grey", 0, kPrizeButtonY);
  prize->name = "prizeButton";
  ShadowedText prizeLabel =
      addShadowedText(d, g, t[info.winner ? "take_prize" : "take_collection"], 0, kPrizeButtonY, kPrizeTextSize);
  if (info.redeemActive)
    onRelease(prize, [this] { onPrize_(); });
  else
    dim({prize, prizeLabel.text, prizeLabel.shadow});
}

void ExhibitionHeader::showCountdown() {
  engine::Text* text = countdown_.get();
  if (!text) return;
  const std::string s = countdownText(ctx_.secondsLeft);
  text->setText(s);
  if (engine::Text* shadow = countdownShadow_.get()) shadow->setText(s);
  placeStopwatch();
}

// The stopwatch keeps to the left of a text whose width changes.
void ExhibitionHeader::placeStopwatch() {
  engine::Text* text = countdown_.get();
  if (!text) return;
  const double x = -text->width() / 2 - kStopwatchGap;
  if (engine::Image* s = stopwatch_.get()) s->x = x;
  if (engine::Image* a = arrow_.get()) a->x = x;
}

void ExhibitionHeader::turnArrow() {
  engine::Image* a = arrow_.get();
  if (!a) return;
  a->rotation = 0;
  ctx_.game.engine().transitions().to(a, {.rotation = 360.0, .time = kArrowTurnMs, .onComplete = [](engine::Node* n) {
                                            n->rotation = 0;
                                          }});
}

}  // namespace vandrel::exhibitions
