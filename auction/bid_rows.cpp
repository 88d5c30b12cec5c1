#include "auction/bid_rows.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/ui/art_sheets.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::auction {

namespace {
// Tied to the bid-row art (685 × 101) and to the bid panel: the lowest row stands above the
// raise button, five rows reach up to the title. On a content width above 1160 the row
// stands at full width, with the name at its left end and the value at its right; on
// narrower screens it is drawn narrower, ending where the raise button ends, the name over
// the value.
constexpr double kWideAbove = 1160;
constexpr double kRowWidth = 685, kRowPitch = 101;
constexpr double kLowestRowFromBottom = 172;
constexpr double kWideLeft = 700, kNarrowLeft = 440, kNarrowRightMargin = 20;
constexpr double kTextLeft = 28;
constexpr double kNarrowNameDy = -20, kNarrowValueDy = 20, kNarrowSize = 30;
constexpr double kWideSize = 40, kWideValueRight = 70, kCoinDx = 22;
constexpr int kMoveUpMs = 100, kSlideMs = 200, kSlideDelayMs = 50;
constexpr const char* kPlain = "button1";
constexpr const char* kGold = "button2";
constexpr const char* kGreen = "button3";
}  // namespace

BidRows::BidRows(Game& game, engine::Group* parent) : game_(game), parent_(parent) {
  wide_ = game.display().contentWidth() > kWideAbove;
  rowsLeft_ = -(wide_ ? kWideLeft : kNarrowLeft);
}

void BidRows::addTexts(engine::Group* row, const Bid& bid) {
  engine::Display& d = game_.display();
  const std::string value = std::to_string(bid.value);
  if (wide_) {
    addShadowedText(d, row, bid.name, kTextLeft, 0, kWideSize).setAnchorX(0);
    const ShadowedText v = addShadowedText(d, row, value, kRowWidth - kWideValueRight, 0, kWideSize);
    v.setAnchorX(1);
    addArt(d, row, "coin", kRowWidth - kWideValueRight + kCoinDx, 0);
    return;
  }
  addShadowedText(d, row, bid.name, kTextLeft, kNarrowNameDy, kNarrowSize).setAnchorX(0);
  const ShadowedText v = addShadowedText(d, row, value, kTextLeft, kNarrowValueDy, kNarrowSize);
  v.setAnchorX(0);
  addArt(d, row, "coin", kTextLeft + v.text->width() + kCoinDx, kNarrowValueDy);
}

void BidRows::addRow(const Bid& bid, size_t i, const std::string& playerName) {
  engine::Group* parent = parent_.get();
  if (!parent) return;
  engine::Display& d = game_.display();
  engine::Engine& eng = game_.engine();
  const double lowest = d.contentHeight() - kLowestRowFromBottom;

  engine::Group* row = d.newGroup(parent);
  row->x = 0;  // just off the right edge
  row->y = lowest;
  engine::Sprite* bg = d.newSprite(row, game_.sheets().imageSheetAuctionButtons,
                                   game_.sheets().sequenceDataAuctionButtons);
  bg->anchorX = 0;
  // The row's art is plain across, so it narrows without showing it.
  if (!wide_) bg->xScale = (kNarrowLeft - kNarrowRightMargin) / kRowWidth;
  bg->setSequence(bid.name == playerName ? kGold : kGreen);
  bg->play();
  addTexts(row, bid);

  for (Row& older : rows_) {
    older.y -= kRowPitch;
    if (engine::Group* g = older.group.get())
      eng.transitions().to(g, {.y = older.y, .time = kMoveUpMs, .easing = engine::Easing::InOutQuad});
    if (engine::Sprite* s = older.sprite.get()) {
      s->setSequence(older.ownerName == playerName ? kGold : kPlain);
      s->play();
    }
  }
  eng.transitions().to(row, {.x = rowsLeft_,
                             .time = kSlideMs,
                             .delay = kSlideDelayMs + kSlideDelayMs * static_cast<int>(i),
                             .easing = engine::Easing::InOutQuad});
  rows_.push_back({row, bg, bid.name, lowest});
}

void BidRows::trim() {
  while (rows_.size() > kShownRows) {
    if (engine::Group* g = rows_.front().group.get()) g->removeSelf();
    rows_.pop_front();
  }
}

void BidRows::showEnd() {
  const size_t n = rows_.size();
  for (size_t k = 0; k < n && k < 2; ++k) {
    if (engine::Sprite* s = rows_[n - 1 - k].sprite.get()) {
      s->setSequence(k == 0 ? kGold : kGreen);
      s->play();
    }
  }
}

std::deque<std::string> BidRows::looks() const {
  std::deque<std::string> out;
  for (const Row& r : rows_) {
    const engine::Sprite* s = r.sprite.get();
    out.push_back(s ? s->sequence() : std::string{});
  }
  return out;
}

}  // namespace vandrel::auction
