/*
 * Draws a help button for each friend's row and takes the help when it is tapped. Rows are
 * registered first with addRow and stay empty until generateFriendsMarches draws them from the
 * records and the clock. A tap runs help, which records the time and then redraws every row, so
 * the tapped button comes back locked.
 */
#include "social/friends_help.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/ui/popup_parts.h"
#include "social/friends_records.h"
#include "social/friends_widgets.h"

namespace vandrel::social {

namespace {
// What stands on a locked button.
constexpr double kButtonW = kRowButtonW, kButtonH = kRowButtonH;
constexpr double kStopwatchDx = -48, kStopwatchScale = 0.7, kCountdownDx = 14, kCountdownSize = 28;
constexpr int kArrowTurnMs = 10000;

std::string twoDigits(int64_t n) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
  return text;
}
}  // namespace

std::string helpCountdownText(int64_t s) {
  if (s <= 0) return "00:00";
  // For 7325 seconds this gives 2 hours, leaves 125 seconds and so 2 minutes: 02:02. Seconds are
  // cut off, not rounded.
  const int64_t hours = s >= 3600 ? s / 3600 : 0;
  s -= hours * 3600;
  const int64_t minutes = s > 60 ? s / 60 : 0;
  return twoDigits(hours) + ":" + twoDigits(minutes);
}

HelpButtons::HelpButtons(Game& game, engine::Group* buttons, FriendsRecords& records)
    : game_(game), buttons_(buttons), records_(records) {}

void HelpButtons::addRow(int64_t id, engine::Point place) {
  engine::Group* layer = buttons_.get();
  if (!layer) return;
  Row row;
  row.id = id;
  row.place = place;
  row.group = game_.display().newGroup(layer);
  rows_.push_back(row);
}

void HelpButtons::generateFriendsMarches() {
  const int64_t now = game_.engine().clock().epochSeconds();
  for (Row& row : rows_) {
    engine::Group* g = row.group.get();
    if (!g) continue;
    g->removeChildren();
    // Without a record, created keeps its value; at its initial 0 the elapsed time is the whole
    // epoch time, which makes the button available.
    if (auto taken = records_.helpTaken(row.id)) row.created = *taken;
    const int64_t elapsed = now - row.created;
    // At exactly the full period the row is still locked, showing 00:00. The test in help draws
    // the line at the same second.
    if (elapsed > kHelpPeriodSeconds)
      drawAvailable(row);
    else
      drawLocked(row, elapsed);
  }
}

void HelpButtons::drawAvailable(Row& row) {
  engine::Display& d = game_.display();
  engine::Group* g = row.group.get();
  const double x = row.place.x, y = row.place.y;
  engine::Image* button = addRowButton(d, g, x, y);
  button->name = "helpButton";
  addRowButtonLabels(d, g, x, y, game_.translation()["get_help"], std::to_string(kHelpReward), false);
  const int64_t id = row.id;
  onRelease(button, [this, id] { help(id); });
}

void HelpButtons::drawLocked(Row& row, int64_t elapsed) {
  engine::Display& d = game_.display();
  engine::Group* g = row.group.get();
  const double x = row.place.x, y = row.place.y;
  engine::Image* grey = addRowButton(d, g, x, y);
  grey->setFillEffect("filter.grayscale");
  grey->name = "helpLocked";
  // The coloured copy grows from the left edge as the hour runs.
  const double share = std::clamp(static_cast<double>(elapsed) / kHelpPeriodSeconds, 0.0, 1.0);
  // The container narrows the view, not the button in it: at half the period it shows the left
  // half of a full-size coloured button lying exactly over the grey one.
  engine::Container* fill = d.newContainer(g, kButtonW * share, kButtonH);
  fill->anchorX = 0;
  fill->x = x - kButtonW / 2;
  fill->y = y;
  addRowButton(d, fill, kButtonW / 2, 0);
  fill->name = "helpFill";

  engine::Image* watch = addArt(d, g, "stopwatch", x + kStopwatchDx, y);
  watch->scale(kStopwatchScale, kStopwatchScale);
  engine::Image* arrow = addArt(d, g, "stopwatch-arrow", x + kStopwatchDx, y + 2);
  arrow->scale(kStopwatchScale, kStopwatchScale);
  game_.engine().transitions().to(arrow, {.rotation = 360, .time = kArrowTurnMs});
  ShadowedText left = addShadowedText(d, g, helpCountdownText(kHelpPeriodSeconds - elapsed), x + kCountdownDx, y,
                                      kCountdownSize);
  left.text->name = "helpCountdown";
}

void HelpButtons::help(int64_t id) {
  const int64_t now = game_.engine().clock().epochSeconds();
  // A second tap before the redraw finds the help taken already.
  if (auto taken = records_.helpTaken(id); taken && now - *taken <= kHelpPeriodSeconds) return;
  // When the help could not be recorded, nothing is refreshed and the button stays as it was.
  if (!records_.takeHelp(id, now)) return;
  records_.updateVars();
  generateFriendsMarches();
}

}  // namespace vandrel::social
