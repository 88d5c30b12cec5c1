/*
 * Turns a reply body into a summary or a single tab's page. readBoardReply checks the text and its
 * type, then readRows walks the numbered keys and readRow fills each row. The two shapes differ in
 * where a row's place comes from, its key in a summary or its rank in a page, and the callback
 * given to readRows decides that. A bad field inside a row becomes 0 or empty text instead of
 * failing the reply.
 */
#include "legacy/leaderboard_reply.h"

#include <algorithm>
#include <cmath>

#include "engine/json/json.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::legacy {

namespace {
// The same number as the car shop's kPremiumCarCount; if only that one grew, the new cars would
// read here as 0.
constexpr int64_t kPremiumCars = 16;
// Far beyond any list, yet exact as a double and safe to multiply by a row's height.
constexpr double kLargestWhole = 1e12;

// The bound is checked before the cast, so the cast cannot overflow: 3.0 gives 3, while 3.5 and
// 2e12 give nothing.
std::optional<int64_t> whole(const engine::Json& object, std::string_view field) {
  const auto n = engine::jsonNumberField(object, field);
  if (!n || !std::isfinite(*n) || std::floor(*n) != *n || std::fabs(*n) > kLargestWhole)
    return std::nullopt;
  return static_cast<int64_t>(*n);
}

std::string shown(const engine::Json& object, std::string_view field) {
  auto it = object.find(field);
  if (it == object.end() || it->is_null()) return "";
  return utf8sub(engine::jsonText(*it), 1, kMaxBoardTextLength);
}

RatingRow readRow(const engine::Json& row, int64_t place) {
  RatingRow r;
  r.place = place;
  const int64_t car = whole(row, "car").value_or(0);
  r.car = car >= 1 && car <= kPremiumCars ? car : 0;
  r.device = whole(row, "device").value_or(0);
  r.level = shown(row, "level");
  r.name = shown(row, "name");
  r.typerate = shown(row, "typerate");
  r.wins = shown(row, "wins");
  return r;
}

// The rows keyed "1" to count of an object; a count beyond the rows given stops there, one
// beyond kMaxBoardRows stops at it, and one that is no number counts as 0.
template <class Place>
std::vector<RatingRow> readRows(const engine::Json& rows, std::optional<double> count, Place place,
                                BoardReadCounts& counts) {
  std::vector<RatingRow> out;
  if (!rows.is_object() || !count || !std::isfinite(*count) || *count < 1) return out;
  const auto given = static_cast<double>(rows.size());
  // The smaller is taken while both are doubles, since casting a count like 1e300 to int64_t is
  // undefined. With 250 rows and that count, named is 250, last is 200 and pastBound grows by 50.
  const auto named = static_cast<int64_t>(std::min(std::floor(*count), given));
  const int64_t last = std::min(named, kMaxBoardRows);
  counts.pastBound += named - last;
  for (int64_t n = 1; n <= last; ++n) {
    auto it = rows.find(std::to_string(n));
    // A number with no row is passed over uncounted; skipped counts rows that are present but
    // cannot be placed.
    if (it == rows.end()) continue;
    const std::optional<int64_t> at = it->is_object() ? place(*it, n) : std::nullopt;
    if (!at) {
      ++counts.skipped;
      continue;
    }
    out.push_back(readRow(*it, *at));
  }
  return out;
}

// The field, or null when the object lacks it or is no object.
const engine::Json& field(const engine::Json& object, const char* name) {
  // Static, so the reference returned for a missing field outlives the call. Being null, it is no
  // object either, so a lookup inside a missing user gives null again.
  static const engine::Json kNone;
  if (!object.is_object()) return kNone;
  auto it = object.find(name);
  return it == object.end() ? kNone : *it;
}

RatingSummary readSummary(const engine::Json& reply, BoardReadCounts& counts) {
  RatingSummary s;
  const engine::Json& tabCounts = field(reply, "count");
  const engine::Json& user = field(reply, "user");
  for (RatingTab tab : kRatingTabs) {
    const char* name = tabName(tab);
    s.rows[tabIndex(tab)] = readRows(
        field(reply, name), engine::jsonNumberField(tabCounts, name),
        [](const engine::Json&, int64_t n) { return std::optional<int64_t>(n); }, counts);
    const engine::Json& own = field(user, name);
    // Unlike a page's row, the player's own row is kept without a whole rank, with place 0.
    if (own.is_object()) s.own[tabIndex(tab)] = readRow(own, whole(own, "rank").value_or(0));
  }
  return s;
}

std::optional<int64_t> rankOf(const engine::Json& row, int64_t) {
  const auto rank = whole(row, "rank");
  if (!rank || *rank < 1) return std::nullopt;
  return rank;
}
}  // namespace

const char* tabName(RatingTab t) {
  switch (t) {
    case RatingTab::Daily: return "daily";
    case RatingTab::Weekly: return "weekly";
    case RatingTab::Global: return "global";
  }
  return "";
}

std::optional<RatingTab> tabNamed(std::string_view name) {
  for (RatingTab t : kRatingTabs)
    if (name == tabName(t)) return t;
  return std::nullopt;
}

std::optional<BoardReply> readBoardReply(std::string_view body, std::string& why, BoardReadCounts& counts) {
  // Cleared before the early returns, so a refused reply does not leave an earlier reply's counts
  // behind.
  counts = {};
  if (body.empty() || body == "nil" || body == "null") {
    why = "empty reply";
    return std::nullopt;
  }
  const auto reply = engine::parseJson(body);
  if (!reply || !reply->is_object()) {
    why = reply ? "not an object" : "not JSON";
    return std::nullopt;
  }
  // A missing type becomes "", which names no tab and so ends as a page of no tab.
  const std::string type = engine::jsonStringField(*reply, "type").value_or("");
  if (type == "summary") return readSummary(*reply, counts);
  const std::optional<RatingTab> tab = tabNamed(type);
  if (!tab) {
    why = "a page of no tab";
    return std::nullopt;
  }
  RatingPage page;
  page.tab = *tab;
  // A page's rows sit under "global" whichever tab its type names, and its count is one number,
  // not an object by tab.
  page.rows = readRows(field(*reply, "global"), engine::jsonNumberField(*reply, "count"), rankOf,
                       counts);
  return page;
}

}  // namespace vandrel::legacy
