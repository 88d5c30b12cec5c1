#include "legacy/stats_scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"
#include "legacy/leaderboard_post.h"
#include "legacy/legacy_parts.h"
#include "legacy/older_top_bar.h"
#include "legacy/rating_rows.h"
#include "shell/game.h"
#include "shell/services/item_value.h"
#include "shell/ui/fonts.h"
#include "shell/ui/text_breaker.h"
#include "shell/ui/text_styles.h"

namespace vandrel::legacy {

namespace {
// Tied to the art, top to bottom above the lists: the bar (80), the title, the info block,
// the tabs and the header row, whose top edge is where the striped cover ends.
constexpr double kInfoY = 174, kInfoW = 960, kInfoH = 90;
constexpr double kHelpSize = 20, kHelpLine = 25, kHelpW = 900;
constexpr double kTabsY = 249, kTabStep = 230, kTabLabelSize = 26;
constexpr double kHeaderY = 302, kHeaderTop = 280;
// Row n of a list is centred at kRowsTop + kRowStep * n.
constexpr double kRowsTop = 302, kRowStep = 53;
// At the bottom edge: the own row, and the load-more button just above it.
constexpr double kMoreGap = 8, kMoreH = 56, kMoreLabelSize = 26;
// What the list leaves free at its end, so its last row can scroll clear of them.
constexpr double kListTail = kRowHeight + kMoreGap + kMoreH + 12;
}  // namespace

StatsScene::StatsScene(Game& game)
    : MainScene(game, {.killTimers = false, .discardLoader = false, .backKey = false}) {}

StatsScene::~StatsScene() = default;

void StatsScene::enter(const engine::SceneParams&) {
  Game& game = this->game();
  engine::Display& d = game.display();
  engine::Group* root = this->root();

  engine::Group* back = d.newGroup(root);
  // The copy behind the lists reaches the bottom edge, so no bare screen shows beside the rows.
  addLinesBackground(d, back, d.contentHeight());
  engine::ScrollView* scroll = addListScroll(game.engine(), root);
  scroll->name = "ratingList";
  scroll_ = scroll;
  engine::Group* front = d.newGroup(root);
  front_ = front;
  addLinesBackground(d, front, kHeaderTop);  // covers what scrolls above the header row

  // Daily first, global last: at the start all three lists show, the global one in front.
  for (RatingTab t : kRatingTabs) {
    engine::Group* list = d.newGroup(scroll->content());
    list->name = std::string("list-") + tabName(t);
    tab(t).list = list;
  }
  bar_ = std::make_unique<OlderTopBar>(game, root, front);
  createStats();
  loadInfo();
  bar_->startTicker();
}

void StatsScene::leave() {
  game().killTimers();
  if (bar_) bar_->stopTicker();
}

void StatsScene::createStats() {
  Game& game = this->game();
  engine::Display& d = game.display();
  const Translation& t = game.translation();
  engine::Group* front = front_.get();
  const double cx = d.contentWidth() / 2;

  addTitle(d, front, t["players_rating"]);

  engine::Image* info = addArt(d, front, "info-block", cx, kInfoY);
  info->setSize(kInfoW, kInfoH);
  const int64_t level = game.getSetting("level").toInt();
  const int64_t exp = game.getSetting("exp").toInt();
  engine::Group* help = d.newGroup(front);
  help->name = "ratingHelp";
  WordList words;
  TextStyle style = popupBodyStyle(kHelpSize, kHelpW);
  style.font = fontPTSansCaptionBold;  // the help is a sentence, not capitals
  style.lineheight = kHelpLine;
  textBreaker(t["rating_help"], words, *help, style,
              Replacements{{"ENERGY_VALUE", std::to_string(olderRefillAmount(level))},
                           {"EXP_VALUE", std::to_string(showScoreForLevel(level + 1) - exp)}});
  const engine::Bounds b = help->localBounds();
  help->x = cx - kHelpW / 2;
  help->y = kInfoY - (b.empty ? 0 : b.height()) / 2;

  buildTab(RatingTab::Daily, cx - kTabStep);
  buildTab(RatingTab::Weekly, cx);
  buildTab(RatingTab::Global, cx + kTabStep);
  setTab(RatingTab::Global);
  for (Tab& each : tabs_) {  // at the start every list shows, not only the active one's
    if (auto* l = each.list.get()) l->isVisible = true;
    if (auto* o = each.own.get()) o->isVisible = true;
  }

  drawRatingHeader(game, front, cx, kHeaderY);
}

void StatsScene::buildTab(RatingTab which, double x) {
  Game& game = this->game();
  engine::Display& d = game.display();
  engine::Group* front = front_.get();
  const std::string name = tabName(which);
  Tab& tb = tab(which);

  engine::Group* label = d.newGroup(front);
  addArt(d, label, "tab-def", x, kTabsY);
  engine::Image* active = addArt(d, label, "tab-active", x, kTabsY);
  active->name = "tab-" + name;
  active->isHitTestable = true;  // the tab takes touches whether it is the active one or not
  tb.active = active;
  active->addTouchListener([this, which](const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) setTab(which);
    return true;
  });
  addLabel(d, label, game.translation()[name], x, kTabsY, kTabLabelSize);

  // The own row and the load-more button, fixed at the bottom edge over the lists.
  engine::Group* own = d.newGroup(front);
  own->name = "own-" + name;
  tb.own = own;
  engine::Group* more = d.newGroup(own);
  more->name = "more-" + name;
  tb.more = more;
  const double cx = d.contentWidth() / 2;
  const double y = d.contentHeight() - kRowHeight - kMoreGap - kMoreH / 2;
  engine::Image* button = addArt(d, more, "more", cx, y);
  addLabel(d, more, game.translation()["load_more"], cx, y, kMoreLabelSize);
  button->addTouchListener([this, which](const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) loadInfo(which);
    return true;
  });
}

void StatsScene::post(const std::string& body,
                      std::function<void(const engine::HttpReply&)> onReply) {
  postLeaderboard(game(), body, root()->owner(), std::move(onReply), Resend::Allowed);
}

void StatsScene::loadInfo() {
  post(engine::formBody({{"action", "getFullLeaderBoardJSON"},
                         {"userid", std::to_string(game().userid())}}),
       [this](const engine::HttpReply& r) { showBoard(r, std::nullopt, 0); });
}

void StatsScene::loadInfo(RatingTab which) {
  const int64_t page = tab(which).page;
  post(engine::formBody({{"action", "getCustomLeaderBoardJSONLimit"},
                         {"type", tabName(which)},
                         {"page", std::to_string(page)}}),
       [this, which, page](const engine::HttpReply& r) { showBoard(r, which, page); });
}

void StatsScene::showBoard(const engine::HttpReply& reply, std::optional<RatingTab> askedTab,
                           int64_t askedPage) {
  engine::Console& console = game().engine().console();
  if (!reply.ok()) {
    console.line("leaderboard: no reply (" +
                 (reply.networkError ? reply.error : "status " + std::to_string(reply.status)) +
                 "), the lists stay as they are");
    return;
  }
  std::string why;
  BoardReadCounts counts;
  const std::optional<BoardReply> board = readBoardReply(reply.body, why, counts);
  if (!board) {
    console.line("leaderboard: reply ignored: " + why);
    return;
  }
  if (counts.skipped > 0)
    console.line("leaderboard: " + std::to_string(counts.skipped) + " rows without a place left out");
  if (counts.pastBound > 0)
    console.line("leaderboard: " + std::to_string(counts.pastBound) + " rows past the " +
                 std::to_string(kMaxBoardRows) + " a tab may take from one reply left out");

  if (const auto* summary = std::get_if<RatingSummary>(&*board)) {
    for (RatingTab t : {RatingTab::Global, RatingTab::Weekly, RatingTab::Daily}) {
      Tab& tb = tab(t);
      for (const RatingRow& row : summary->rows[tabIndex(t)]) placeRow(tb, row);
      if (const auto& own = summary->own[tabIndex(t)]) drawOwnRow(tb, *own);
    }
    return;
  }
  const auto& page = std::get<RatingPage>(*board);
  Tab& tb = tab(page.tab);
  // Two touches before the first reply ask for the same page twice: both replies leave the
  // button at the page after it, so no page is skipped.
  tb.page = askedTab == page.tab ? std::max(tb.page, askedPage + 1) : tb.page + 1;
  for (const RatingRow& row : page.rows) placeRow(tb, row);
}

void StatsScene::placeRow(Tab& tb, const RatingRow& row) {
  engine::Group* list = tb.list.get();
  engine::ScrollView* scroll = scroll_.get();
  if (!list || !scroll) return;
  if (auto old = tb.rows.find(row.place); old != tb.rows.end())
    if (auto* g = old->second.get()) g->removeSelf();
  const double y = kRowsTop + kRowStep * static_cast<double>(row.place);
  engine::Group* drawn = drawRatingRow(game(), list, row, game().display().contentWidth() / 2, y);
  drawn->name = "row-" + std::to_string(row.place);
  tb.rows[row.place] = drawn;
  lastPlace_ = std::max(lastPlace_, row.place);
  scroll->setScrollSize(0, kRowsTop + kRowStep * static_cast<double>(lastPlace_) +
                               kRowHeight / 2 + kListTail);
}

void StatsScene::drawOwnRow(Tab& tb, const RatingRow& row) {
  engine::Group* own = tb.own.get();
  if (!own) return;
  engine::Display& d = game().display();
  drawRatingRow(game(), own, row, d.contentWidth() / 2, d.contentHeight() - kRowHeight / 2)->name =
      "ownRow";
  if (auto* more = tb.more.get()) more->toFront();
}

void StatsScene::setTab(RatingTab which) {
  for (RatingTab t : kRatingTabs) {
    Tab& tb = tab(t);
    const bool on = t == which;
    if (auto* a = tb.active.get()) a->isVisible = on;
    if (auto* l = tb.list.get()) l->isVisible = on;
    if (auto* o = tb.own.get()) o->isVisible = on;
  }
}

}  // namespace vandrel::legacy
