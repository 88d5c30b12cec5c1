/*
 * Makes up the rival bidders of an auction and tells which of them can still bid. A bidder's limit
 * is fixed when it is made, as a share of the lot's value; the two queries only read the finished
 * list.
 */
#include "auction/computer_bidders.h"

#include <algorithm>

#include "auction/container_generator.h"

namespace vandrel::auction {

namespace {
// r → the upper bound of k: about one bidder in five may go far above the value.
constexpr int64_t kHighUpTo = 20, kLowUpTo = 40;
constexpr int64_t kHighBound = 135, kLowBound = 60, kUsualBound = 80;
constexpr int64_t kLeastPercent = 20;
}  // namespace

ComputerBidder makeComputerBidder(std::mt19937& random, const std::vector<std::string>& namesBase,
                                  double lotValue) {
  ComputerBidder b;
  // An empty list also skips this draw, so r and k then use the draws the name would have taken.
  if (!namesBase.empty())
    b.name = namesBase[static_cast<size_t>(
        drawUniform(random, 0, static_cast<int64_t>(namesBase.size()) - 1))];
  const int64_t r = drawUniform(random, 1, 100);
  const int64_t upper = r <= kHighUpTo ? kHighBound : r <= kLowUpTo ? kLowBound : kUsualBound;
  const int64_t k = drawUniform(random, kLeastPercent, upper);
  // On a lot worth 1000, r = 15 lets k reach 135, and a k of 90 gives a limit of 900.
  b.limit = lotValue * static_cast<double>(k) / 100;
  return b;
}

std::optional<double> highestLimit(const std::vector<ComputerBidder>& bidders) {
  // max_element returns the end of an empty list, which must not be read.
  if (bidders.empty()) return std::nullopt;
  return std::max_element(bidders.begin(), bidders.end(),
                          [](const auto& a, const auto& b) { return a.limit < b.limit; })
      ->limit;
}

std::vector<const ComputerBidder*> eligibleBidders(const std::vector<ComputerBidder>& bidders,
                                                   const std::optional<std::string>& lastBidder,
                                                   double candidate) {
  std::vector<const ComputerBidder*> out;
  // Names are compared, so a namesake of the last bidder is passed over too. The pointers lead
  // into the caller's list and hold only while it is unchanged.
  for (const auto& b : bidders)
    if ((!lastBidder || b.name != *lastBidder) && b.limit >= candidate) out.push_back(&b);
  return out;
}

}  // namespace vandrel::auction
