// The leaderboard gateway's reply reader on replies past its bounds: the rows of one tab and
// the length of each text.
#include "legacy/leaderboard_reply.h"

#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::legacy {
namespace {

using engine::Json;

// n rows keyed "1" to n, each ranked by its key.
Json rows(int64_t n) {
  Json out = Json::object();
  for (int64_t i = 1; i <= n; ++i) out[std::to_string(i)] = {{"rank", i}, {"name", "p" + std::to_string(i)}};
  return out;
}

// Repeats whole strings, so a letter of several bytes stays intact.
std::string repeated(const std::string& s, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += s;
  return out;
}

TEST(BoardReply, ATabOfOneReplyGivesAtMostTheBoundsRows) {
  // Seven rows too many, a surplus small enough to be recognised in the counts below.
  const int64_t past = kMaxBoardRows + 7;
  const Json summary = {{"type", "summary"},
                        {"count", {{"global", past}, {"weekly", 3}, {"daily", past}}},
                        {"global", rows(past)},
                        {"weekly", rows(3)},
                        {"daily", rows(past)}};
  std::string why;
  BoardReadCounts counts;
  auto reply = readBoardReply(engine::dumpJson(summary), why, counts);
  ASSERT_TRUE(reply);
  const auto& s = std::get<RatingSummary>(*reply);
  EXPECT_EQ(s.rows[tabIndex(RatingTab::Global)].size(), static_cast<size_t>(kMaxBoardRows));
  // The last row kept is the one ranked at the bound, so the surplus falls off the end of the
  // board.
  EXPECT_EQ(s.rows[tabIndex(RatingTab::Global)].back().name, "p" + std::to_string(kMaxBoardRows));
  EXPECT_EQ(s.rows[tabIndex(RatingTab::Weekly)].size(), 3u);
  EXPECT_EQ(s.rows[tabIndex(RatingTab::Daily)].size(), static_cast<size_t>(kMaxBoardRows));
  // Seven from the global tab and seven from the daily one; the three weekly rows fit.
  EXPECT_EQ(counts.pastBound, 14);
  EXPECT_EQ(counts.skipped, 0);

  // A page carries its rows under "global" even when its type is weekly.
  const Json page = {{"type", "weekly"}, {"count", past}, {"global", rows(past)}};
  reply = readBoardReply(engine::dumpJson(page), why, counts);
  ASSERT_TRUE(reply);
  EXPECT_EQ(std::get<RatingPage>(*reply).rows.size(), static_cast<size_t>(kMaxBoardRows));
  // 7 and not 21, although the same counts object is passed again: each read starts its counts
  // afresh.
  EXPECT_EQ(counts.pastBound, 7);
}

TEST(BoardReply, NamesAndFiguresAreCutToTheBoundAsTheyAreRead) {
  // This letter takes two bytes in UTF-8, so a cut made by bytes would keep too few letters or
  // split one.
  const std::string longName = repeated("Ж", 100000);
  const Json page = {{"type", "global"},
                     {"count", 1},
                     {"global",
                      {{"1",
                        {{"rank", 1},
                         {"name", longName},
                         {"level", repeated("9", 5000)},
                         {"typerate", repeated("ё", 5000)},
                         {"wins", repeated("x", 5000)}}}}}};
  std::string why;
  BoardReadCounts counts;
  const auto reply = readBoardReply(engine::dumpJson(page), why, counts);
  ASSERT_TRUE(reply);
  // at(0) also proves that an overlong text is shortened and its row kept.
  const RatingRow& r = std::get<RatingPage>(*reply).rows.at(0);
  EXPECT_EQ(r.name, repeated("Ж", kMaxBoardTextLength)) << "whole letters, never a cut one";
  // The bound counts letters, not bytes: typerate holds two-byte letters and the other two
  // single-byte digits or letters, yet all three reach the same length.
  for (const std::string* s : {&r.level, &r.typerate, &r.wins}) EXPECT_EQ(utf8len(*s), kMaxBoardTextLength);
  EXPECT_EQ(r.typerate, repeated("ё", kMaxBoardTextLength));
}

}  // namespace
}  // namespace vandrel::legacy
