#pragma once
// The leaderboard gateway's replies, read as data: the summary of the three tabs, or one
// tab's page. Whatever the server sends, the reader gives rows that can be drawn, or nothing
// and the reason.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vandrel::legacy {

enum class RatingTab { Daily, Weekly, Global };
// Left to right on screen; the global tab is drawn last, in front.
inline constexpr std::array<RatingTab, 3> kRatingTabs{RatingTab::Daily, RatingTab::Weekly,
                                                      RatingTab::Global};
inline constexpr size_t tabIndex(RatingTab t) { return static_cast<size_t>(t); }
// "daily", "weekly", "global": the reply's and the request's name of a tab, and its text key.
const char* tabName(RatingTab t);
std::optional<RatingTab> tabNamed(std::string_view name);

struct RatingRow {
  int64_t place = 0;  // the list position in a summary, the rank otherwise
  int64_t car = 0;    // a premium car 1 to 16; 0 for none (or anything else)
  int64_t device = 0;
  // Shown as they come, numbers as the game writes them, "" when missing.
  std::string level, name, typerate, wins;
};

struct RatingSummary {
  // By tabIndex: the rows in list order, and the player's own row when the reply has it.
  std::array<std::vector<RatingRow>, 3> rows;
  std::array<std::optional<RatingRow>, 3> own;
};

struct RatingPage {
  RatingTab tab = RatingTab::Global;
  std::vector<RatingRow> rows;
};

using BoardReply = std::variant<RatingSummary, RatingPage>;

// A tab of one reply gives at most this many rows (a page holds twenty); the rows its count
// names past them are not read.
inline constexpr int64_t kMaxBoardRows = 200;
// A name or a figure is cut to this many characters as it is read: no column holds more.
inline constexpr int64_t kMaxBoardTextLength = 64;

struct BoardReadCounts {
  int skipped = 0;        // rows that cannot be placed
  int64_t pastBound = 0;  // rows a count names past kMaxBoardRows, per tab added up
};

// Nothing for a reply the scene ignores (empty, "nil", "null", not JSON, not an object, a
// page of no tab); why says so. Rows that cannot be placed (not an object, a page row
// without a whole rank of 1 or more) are left out and counted.
std::optional<BoardReply> readBoardReply(std::string_view body, std::string& why, BoardReadCounts& counts);

}  // namespace vandrel::legacy
