/*
 * Turns a bid notice into JSON text and back. Reading fails as a whole: readBidNotice checks the
 * needed fields first and fills in the notice after they have passed.
 */
#include "auction/bid_notice.h"

#include <cmath>

#include "auction/hub_message.h"
#include "engine/json/json.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::auction {

namespace {
// Whole numbers a double holds exactly; past them a bid is not a bid this game makes.
constexpr double kLargestWhole = 9007199254740992.0;

std::optional<int64_t> wholeField(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  // These tests come before the cast, which is defined only for values that fit: 12.0 passes as
  // 12, while 12.5 and infinity are refused.
  if (!std::isfinite(v) || std::floor(v) != v || std::fabs(v) > kLargestWhole) return std::nullopt;
  return static_cast<int64_t>(v);
}
}  // namespace

std::string bidNoticeText(const BidNotice& n) {
  nlohmann::json j = {{"time", n.time}, {"value", n.value}, {"name", n.name}, {"bidStepNext", n.bidStepNext},
                      {"lastBidder", n.lastBidder}};
  return engine::dumpJson(j);
}

std::optional<BidNotice> readBidNotice(const nlohmann::json& message) {
  const std::optional<nlohmann::json> v = valueRecord(message);
  if (!v) return std::nullopt;
  BidNotice n;
  const auto time = wholeField(*v, "time");
  const auto value = wholeField(*v, "value");
  const auto next = wholeField(*v, "bidStepNext");
  const auto name = engine::jsonStringField(*v, "name");
  // Unlike value and bidStepNext, time may be zero or negative.
  if (!time || !value || !next || !name || *value <= 0 || *next <= 0) return std::nullopt;
  n.time = *time;
  n.value = *value;
  n.bidStepNext = *next;
  n.name = utf8sub(*name, 1, kMaxBidderNameLength);
  // A missing lastBidder becomes an empty text instead of rejecting the notice.
  n.lastBidder = utf8sub(engine::jsonStringField(*v, "lastBidder").value_or(""), 1, kMaxBidderNameLength);
  return n;
}

}  // namespace vandrel::auction
