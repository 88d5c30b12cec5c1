// The leaderboard gateway's reply reader on any body: a reply it refuses says why; one it
// reads has at most the bound's rows in each tab, each placed at 1 or more with a car of 0 to
// 16, and every name and figure whole and within its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_text.h"
#include "legacy/leaderboard_reply.h"

namespace {

using vandrel::legacy::RatingRow;

void check(const RatingRow& row, bool placed) {
  if (placed && row.place < 1) std::abort();
  if (row.car < 0 || row.car > 16) std::abort();
  for (const std::string* s : {&row.level, &row.name, &row.typerate, &row.wins})
    if (!fuzz_text::withinBound(*s, vandrel::legacy::kMaxBoardTextLength)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string why;
  vandrel::legacy::BoardReadCounts counts;
  const auto reply = vandrel::legacy::readBoardReply(body, why, counts);
  if (!reply) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (counts.skipped < 0 || counts.pastBound < 0) std::abort();
  const auto bounded = [](size_t rows) { return rows <= static_cast<size_t>(vandrel::legacy::kMaxBoardRows); };
  if (const auto* s = std::get_if<vandrel::legacy::RatingSummary>(&*reply)) {
    for (size_t t = 0; t < s->rows.size(); ++t) {
      if (!bounded(s->rows[t].size())) std::abort();
      int64_t last = 0;
      for (const RatingRow& row : s->rows[t]) {
        if (row.place <= last) std::abort();  // list positions in their order
        last = row.place;
        check(row, true);
      }
      if (s->own[t]) check(*s->own[t], false);
    }
  } else {
    const auto& page = std::get<vandrel::legacy::RatingPage>(*reply);
    if (!bounded(page.rows.size())) std::abort();
    for (const RatingRow& row : page.rows) check(row, true);
  }
  return 0;
}
