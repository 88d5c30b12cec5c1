/*
 * Works out raises, chances and the countdown's texts from the arguments alone, with no state kept
 * between calls. The last element of a bid list counts as the top bid, so callers must append in
 * order.
 */
#include "auction/bid_rules.h"

#include <cmath>

namespace vandrel::auction {

namespace {
constexpr int64_t kCoolDownSeconds = 2;
constexpr double kHalvingBelow = 5;
}  // namespace

int64_t bidStep(int64_t topBid) { return bidStepFor(topBid); }

int64_t plainRaise(const std::vector<Bid>& bids) {
  if (bids.empty()) return kFirstBid;
  const int64_t top = bids.back().value;
  return top + bidStep(top);
}

// A bidChance of 5 becomes (5 + 1) / 2 = 3 in the last seconds, and 1 stays 1.
int64_t tickChance(int64_t bidChance, double countdown) {
  int64_t chance = bidChance;
  if (countdown < kHalvingBelow) chance = (chance + 1) / 2;
  return chance < 1 ? 1 : chance;
}

// Both ends count: after a bid at second 100, seconds 100 to 102 are blocked and 103 is free.
bool inCoolDown(const std::vector<Bid>& bids, bool passed, int64_t now) {
  return !bids.empty() && !passed && now <= bids.back().time + kCoolDownSeconds;
}

Candidate computerCandidate(const std::vector<Bid>& bids, int64_t j,
                            std::optional<double> highestLimit) {
  if (bids.empty()) return {kFirstBid, kFirstBid};
  const int64_t top = bids.back().value;
  int64_t step = bidStep(top);
  // Over 300 the step is 100: with j = 4 and a limit of 700 the bid is 700, while j = 5 would pass
  // the limit and falls back to 400.
  if (highestLimit && static_cast<double>(top + step * j) <= *highestLimit) step *= j;
  const int64_t value = top + step;
  return {value, bidStep(value)};
}

CountdownFace countdownFace(double countdown) {
  // The countdown never goes below 0 nor reaches a minute; the face holds either way.
  const double c = countdown < 0 ? 0 : countdown;
  // 75.5 gives s = 15, one minute and a hand at 90 degrees.
  const double s = std::floor(std::fmod(c, 60));
  const double minutes = std::ceil((std::floor(c) - s) / 60);
  const int secs = static_cast<int>(s);
  CountdownFace face;
  face.minutes = std::to_string(static_cast<int64_t>(minutes));
  face.seconds = (secs < 10 ? "0" : "") + std::to_string(secs);
  face.handRotation = s * 6;
  return face;
}

}  // namespace vandrel::auction
