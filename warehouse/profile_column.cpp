/*
 * Builds the player's profile column for the warehouse screen in one pass from the constructor: a
 * name row that stays put, then a scroll view with statistics, storage, category tabs, level
 * panels and trophies. The drawing methods take the y where a section starts and return the y
 * where it ends, so sections stack by the height their content really needs. Handles and positions
 * kept while drawing let later calls fill in the capacity, switch the active tab and scroll to the
 * luck panel. A tab press is passed to the owner through onTab_.
 */
#include "warehouse/profile_column.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"
#include "shell/game.h"
#include "shell/services/sounds.h"
#include "shell/ui/art_sheets.h"
#include "shell/ui/text_breaker.h"
#include "shell/ui/text_styles.h"
#include "warehouse/warehouse_figures.h"
#include "warehouse/warehouse_layout.h"

namespace vandrel::warehouse {

namespace {

constexpr double kWidth = kProfileWidth;
// kRight is the line that right-aligned figures end on, 14 inside the column's edge; kPad is the
// left margin.
constexpr double kPad = 20, kRight = kWidth - 14;
constexpr double kStatsX = 160;
constexpr double kTabStep = 80, kTabScale = 440.0 / 463;
constexpr double kPanelGap = 12, kPanelRadius = 14;
constexpr double kTextWidth = kWidth - 2 * kPad;
// Prices shown when the player's level has no row in its table.
constexpr int64_t kMissingIntuitionCost = 1000000, kMissingLuckCost = 100000;
constexpr size_t kLuckScrollMs = 200;

// A dark rounded panel behind the content drawn into its group; call finish once it is full.
struct Panel {
  engine::Group* group;
  engine::Rect* back;
  double top;
  // The back is created before any content so that it lies behind it. Its height of 10 is
  // provisional until finish() knows the real one.
  Panel(engine::Display& d, engine::Group* parent, double atTop) : group(d.newGroup(parent)), top(atTop) {
    back = d.newRoundedRect(group, kWidth / 2, atTop, kWidth, 10, kPanelRadius);
    back->setFillColor(0, 0, 0, 0.55);
  }
  // A rectangle is placed by its centre: a panel from 100 to 156 gets height 56 and y 128. The
  // bottom is returned so the caller can stack the next section.
  double finish(double bottom) {
    back->setSize(kWidth, bottom - top);
    back->y = top + (bottom - top) / 2;
    return bottom;
  }
};

ShadowedText leftText(engine::Display& d, engine::Group* g, const std::string& s, double x, double y, double size) {
  ShadowedText t = addShadowedText(d, g, s, x, y, size);
  // Text and shadow need the same anchor, or the shadow would slide away from its text as the
  // width changes.
  t.text->anchorX = t.shadow->anchorX = 0;
  return t;
}

ShadowedText rightText(engine::Display& d, engine::Group* g, const std::string& s, double x, double y, double size) {
  ShadowedText t = addShadowedText(d, g, s, x, y, size);
  t.text->anchorX = t.shadow->anchorX = 1;
  return t;
}

// Wrapped text from (x, top); the bottom of the block.
double wrapped(engine::Group* g, engine::Display& d, const std::string& s, double x, double top, double size,
               double width) {
  engine::Group* block = d.newGroup(g);
  TextStyle style = popupBodyStyle(size, width);
  style.align = "left";
  style.lineheight = size + 4;
  WordList words;
  textBreaker(s, words, *block, style);
  block->x = x;
  block->y = top;
  // The height is measured after the text is broken into lines, so longer translations push down
  // what follows.
  return top + block->contentBounds().height();
}

}  // namespace

ProfileColumn::ProfileColumn(WarehouseContext& ctx, const ProfileInputs& in, std::function<void(int64_t)> onTab)
    : ctx_(ctx), onTab_(std::move(onTab)) {
  Game& game = ctx.game;
  engine::Display& d = game.display();

  // The name row stays above the column.
  addArt(d, ctx.profileLayer, "user-count", kProfileLeft + kPad, kHeadingY);
  leftText(d, ctx.profileLayer, cutName(in.username), kProfileLeft + kPad + 26, kHeadingY, 30);

  // The view is placed by its centre. On a screen 720 high with the columns starting at 100, it is
  // 620 high with its centre at 410, and so reaches the bottom edge.
  engine::ScrollView* view = engine::newScrollView(game.engine(), ctx.profileLayer,
                                                   {.x = kProfileLeft + kWidth / 2,
                                                    .y = kColumnsTop + (d.contentHeight() - kColumnsTop) / 2,
                                                    .width = kWidth,
                                                    .height = d.contentHeight() - kColumnsTop,
                                                    .horizontalScrollDisabled = true,
                                                    .hideBackground = true});
  view->name = "warehouseScrollProfile";
  scroll_ = view;
  engine::Group* g = view->content();

  double y = drawStatistics(g, 0);
  y = drawStorageRow(g, y + kPanelGap);
  y = drawTabs(g, y + kPanelGap);
  y = drawLevelPanel(g, y + kPanelGap, "intuition", "intuition", in.intuition, kMissingIntuitionCost);
  // Kept in content coordinates for scrollToLuck(), since the panels above have no fixed height.
  luckY_ = y + kPanelGap;
  y = drawLevelPanel(g, luckY_, "luck", "luck", in.luck, kMissingLuckCost);
  y = drawTrophies(g, y + kPanelGap);
  view->setScrollSize(kWidth, y + kPanelGap);
}

// May be null once the view is gone, so callers test the result.
engine::ScrollView* ProfileColumn::scroll() const { return static_cast<engine::ScrollView*>(scroll_.get()); }

double ProfileColumn::drawStatistics(engine::Group* g, double y) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  const Translation& tr = game.translation();
  addArt(d, g, "avatar-bg", 75, y + 70);
  engine::Image* avatar = addPicture(d, g, "images/test-avatar.jpg", 75, y + 70);
  (void)avatar;
  ShadowedText heading = leftText(d, g, tr["statistics"], kStatsX, y + 22, 30);
  heading.text->setFillColor(kGold);
  const StatisticsRows rows =
      statisticsRows(game.getSetting("games").toInt(), game.getSetting("wins").toInt());
  const std::pair<const char*, std::string> lines[] = {{"won", rows.won}, {"lost", rows.lost}, {"total", rows.total}};
  double ly = y + 60;
  for (const auto& [key, value] : lines) {
    leftText(d, g, tr[key], kStatsX, ly, 26);
    rightText(d, g, value, kRight, ly, 26);
    ly += 32;
  }
  // This section has a fixed height; its three lines sit at y + 60, y + 92 and y + 124.
  return y + 140;
}

double ProfileColumn::drawStorageRow(engine::Group* g, double y) {
  engine::Display& d = ctx_.game.display();
  Panel p(d, g, y);
  addArt(d, p.group, "storage-icon", kPad + 14, y + 28);
  leftText(d, p.group, ctx_.game.translation()["warehouse"], kPad + 40, y + 28, 28);
  // Created blank; setCapacity() supplies the text later.
  capacity_ = rightText(d, p.group, "", kRight - 6, y + 28, 28);
  return p.finish(y + 56);
}

void ProfileColumn::setCapacity(const std::string& text) {
  // The capacity text lives inside the scroll view, so it must not be touched after the view is
  // gone.
  if (scroll_.get()) capacity_.setBoth(text);
}

double ProfileColumn::drawTabs(engine::Group* g, double y) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  Panel p(d, g, y);
  size_t i = 0;
  std::vector<const Category*> ordered;
  for (const auto& [id, cat] : ctx_.categories) ordered.push_back(&cat);
  // Tabs follow the categories' order field, not the order of the container. Categories with equal
  // order values may come out either way round.
  std::sort(ordered.begin(), ordered.end(), [](const Category* a, const Category* b) { return a->order < b->order; });
  for (const Category* cat : ordered) {
    // Centre of the tab's row: with y at 200 the first tabs sit at 245 and 325.
    const double ty = y + 5 + kTabStep / 2 + kTabStep * static_cast<double>(i);
    engine::Group* tab = d.newGroup(p.group);
    tab->name = "warehouseTab";
    engine::Sprite* s = d.newSprite(tab, game.sheets().imageSheetWHCat, game.sheets().sequenceWHCat);
    s->setSequence(i == 0 ? "active" : "normal");
    s->x = kWidth / 2;
    s->y = ty;
    s->xScale = s->yScale = kTabScale;
    addPicture(d, tab, "images/" + cat->picture + game.graphicsX2() + ".png", kPad + 22, ty);
    leftText(d, tab, cat->name(ctx_.lang), kPad + 56, ty, 26);
    // The first tab starts active and carries no owned/total count.
    if (i > 0)
      rightText(d, tab, std::to_string(ctx_.counts.ownedOf(cat->id)) + "/" + std::to_string(ctx_.counts.totalOf(cat->id)),
                kRight - 10, ty, 26);
    // tabs_ and tabCategories_ must grow together, because chooseTab() uses one index for both.
    tabs_.emplace_back(s);
    tabCategories_.push_back(cat->id);
    onRelease(tab, [this, i] { chooseTab(i); });
    ++i;
  }
  // Leaves 5 above and 5 below the rows, so three tabs make a panel 250 high.
  return p.finish(y + 10 + kTabStep * static_cast<double>(i));
}

void ProfileColumn::chooseTab(size_t i) {
  ctx_.game.sounds().soundButtons();
  // Resets the other tabs as well, so one tab at most looks active; a sprite that no longer exists
  // is skipped.
  for (size_t k = 0; k < tabs_.size(); ++k)
    if (engine::Sprite* s = tabs_[k].get()) s->setSequence(k == i ? "active" : "normal");
  onTab_(tabCategories_[i]);
}

double ProfileColumn::drawLevelPanel(engine::Group* g, double y, const char* table, const char* key, int64_t level,
                                     int64_t missingCost) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  const Translation& tr = game.translation();
  const std::vector<LevelRow> rows = readLevels(game.db_storage_dict(), table);
  // Both pointers refer into rows and are valid just within this method. At the highest level next
  // stays null and its name is drawn empty.
  const LevelRow* mine = nullptr;
  const LevelRow* next = nullptr;
  for (const LevelRow& r : rows) {
    if (r.id == level) mine = &r;
    if (r.id == level + 1) next = &r;
  }
  auto name = [&](const LevelRow* r) -> std::string {
    if (!r) return {};
    return ctx_.lang == "ru" ? r->name_ru : r->name_en;
  };

  Panel p(d, g, y);
  ShadowedText title = leftText(d, p.group, tr[key] + ": " + name(mine), kPad, y + 26, 28);
  title.text->setFillColor(kGold);
  double by = wrapped(p.group, d, tr[std::string(key) + "_desc"], kPad, y + 46, 22, kTextWidth);
  by = wrapped(p.group, d, tr["raise_profile"] + " " + tr["level_to"], kPad, by + 8, 22, kTextWidth - 210);
  const double namesY = by + 16;
  leftText(d, p.group, name(next), kPad, namesY, 24);
  // The last row of the table gives the final level's name, in gold under the next one's.
  ShadowedText top = leftText(d, p.group, rows.empty() ? std::string() : name(&rows.back()), kPad, namesY + 28, 24);
  top.text->setFillColor(kGold);
  const double buttonY = namesY + 14;
  addArt(d, p.group, "lk-grey-btn", kRight - 100, buttonY);
  // The price comes from the row of the player's present level, not from the next level's row.
  ShadowedText cost = addShadowedText(d, p.group, std::to_string(mine ? mine->cost : missingCost), kRight - 114,
                                      buttonY, 28);
  addArt(d, p.group, "coin", kRight - 114 + cost.text->width() / 2 + 20, buttonY);
  return p.finish(namesY + 50);
}

double ProfileColumn::drawTrophies(engine::Group* g, double y) {
  Game& game = ctx_.game;
  engine::Display& d = game.display();
  const std::vector<int64_t> ids = readTrophies(game.db_storage());
  Panel p(d, g, y);
  leftText(d, p.group, game.translation()["your_trophies"], kPad, y + 30, 28);
  addArt(d, p.group, "exh-cup-icon", kRight - 50, y + 30);
  rightText(d, p.group, std::to_string(ids.size()), kRight - 6, y + 30, 28);
  // With no trophies the panel ends after its heading, 60 high, and ids.front() below is never
  // reached on an empty list.
  if (ids.empty()) return p.finish(y + 60);
  addArt(d, p.group, "exh-cup", kPad + 60, y + 140);
  addShadowedText(d, p.group, "#" + std::to_string(ids.front()), kPad + 60, y + 150, 30);
  leftText(d, p.group, game.translation()["winned_ex"], kPad + 140, y + 90, 24);
  const double bottom = wrapped(p.group, d, trophyList(ids), kPad + 140, y + 110, 22, kTextWidth - 140);
  // The panel is tall enough for both the cup and the list. From y 1000, a list ending at 1180
  // gives a bottom of 1230, and one ending at 1300 gives 1310.
  return p.finish(std::max(bottom, y + 220) + 10);
}

void ProfileColumn::scrollToLuck() {
  // The position is negative because the content moves up: a panel at 900 reaches the top of the
  // view at -900.
  if (engine::ScrollView* v = scroll()) v->scrollToPosition(0, -luckY_, static_cast<int>(kLuckScrollMs));
}

}  // namespace vandrel::warehouse
