/*
 * Turns the gateway's text into a FriendsReply in one pass: the head fields first, then the rows
 * from 1 up to the count, each joined with the rank figure of the same number. Bad rows are
 * counted and passed over, while a bad head field keeps its default, so one wrong value does not
 * cost the whole reply.
 */
#include "social/friends_reply.h"

#include <cmath>

#include "engine/json/json.h"
#include "engine/json/number_text.h"
#include "shell/ui/utf8_helpers.h"
#include "social/vk_api.h"

namespace vandrel::social {

namespace {

// Checks the shape alone, not the calendar: "2024-99-99" passes, "2024-1-05" does not.
bool isServerDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// The row's entry of an object keyed "1".. or of a list from its first element.
const engine::Json* row(const engine::Json& table, int64_t i) {
  if (table.is_object()) {
    auto it = table.find(std::to_string(i));
    return it == table.end() ? nullptr : &*it;
  }
  // Row numbers start at 1 and list elements at 0, so row 1 is element 0; a row past the end gives
  // null.
  if (table.is_array() && i - 1 < static_cast<int64_t>(table.size())) return &table[i - 1];
  return nullptr;
}

std::optional<int64_t> wholeId(const engine::Json& record) {
  auto n = engine::jsonNumberField(record, "id");
  // The upper bound lies under 2^53, where a double still holds whole numbers exactly, so the cast
  // loses nothing. 0, -5 and 12.5 are all refused.
  if (!n || !std::isfinite(*n) || *n < 1 || *n > 9e15 || std::floor(*n) != *n) return std::nullopt;
  return static_cast<int64_t>(*n);
}

std::string rankText(const engine::Json* figure) {
  if (!figure) return {};
  auto n = engine::jsonNumber(*figure);
  if (!n) return {};
  std::string text = engine::numberText(*n);
  // Past fourteen digits the short form takes an exponent; a figure that large is read whole,
  // digit for digit, as the player counts coins.
  if (std::fabs(*n) >= 1 && text.find_first_of("eE") != std::string::npos) text = engine::numberText(std::round(*n));
  return text;
}

}  // namespace

std::optional<FriendsReply> readFriendsReply(std::string_view body) {
  if (isAbsentReply(body)) return std::nullopt;
  auto json = engine::parseJson(body);
  if (!json || !json->is_object()) return std::nullopt;
  FriendsReply reply;
  // Rounded down and capped before the cast, since a double too large for int64_t has no defined
  // result: 12.7 gives 12, 1e300 gives 1e15.
  if (auto count = engine::jsonNumberField(*json, "count"); count && std::isfinite(*count) && *count > 0)
    reply.count = static_cast<int64_t>(std::fmin(std::floor(*count), 1e15));
  if (auto date = engine::jsonStringField(*json, "server_date"); date && isServerDate(*date))
    reply.serverDate = *date;

  static const engine::Json kNone;
  const engine::Json& data = json->contains("data") ? (*json)["data"] : kNone;
  const engine::Json& rank = json->contains("rank") ? (*json)["rank"] : kNone;
  // Limits the loop but not the reported count: with a count of 12000, 10000 rows are read and
  // `count` stays 12000.
  const int64_t rows = std::min(reply.count, kMaxFriendRows);
  for (int64_t i = 1; i <= rows; ++i) {
    const engine::Json* record = row(data, i);
    auto id = record ? wholeId(*record) : std::nullopt;
    if (!id) {
      ++reply.skipped;
      continue;
    }
    FriendRecord f;
    f.id = *id;
    f.firstName = utf8sub(engine::jsonStringField(*record, "first_name").value_or(""), 1, kMaxFriendNameLength);
    f.lastName = utf8sub(engine::jsonStringField(*record, "last_name").value_or(""), 1, kMaxFriendNameLength);
    f.photo = engine::jsonStringField(*record, "photo_100").value_or("");
    f.rank = rankText(row(rank, i));
    reply.friends.push_back(std::move(f));
  }
  return reply;
}

}  // namespace vandrel::social
