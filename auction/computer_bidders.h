#pragma once
// The computer bidders of an offline auction: a name drawn from the bidder-name list in use
// and a limit drawn from the container's value, and which of them may take a candidate bid.
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vandrel::auction {

struct ComputerBidder {
  std::string name;    // two bidders may draw the same name
  double limit = 0;    // the highest bid this bidder makes, in coins; not rounded
};

// name uniform from namesBase (empty when the list is); r from 1 to 100 picks the upper bound
// M (135 up to 20, 60 up to 40, else 80), and limit = lotValue × k / 100 with k from 20 to M.
ComputerBidder makeComputerBidder(std::mt19937& random, const std::vector<std::string>& namesBase,
                                  double lotValue);

// The highest limit of all bidders, the last bidder's included; none without bidders.
std::optional<double> highestLimit(const std::vector<ComputerBidder>& bidders);

// The bidders who may take the candidate: another name than the last bidder's and a limit of
// at least the candidate.
std::vector<const ComputerBidder*> eligibleBidders(const std::vector<ComputerBidder>& bidders,
                                                   const std::optional<std::string>& lastBidder,
                                                   double candidate);

}  // namespace vandrel::auction
