#pragma once
// The bidding rules both auction engines share, as plain functions over plain values: the bid
// step table, the player's plain raise, the computer bidders' chance, cool-down and jump bid,
// and how the countdown is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bid_steps.h"

namespace vandrel::auction {

// One entry of the bid list. The player's own bids are told from the others by name alone.
struct Bid {
  int64_t value = 0;  // coins
  int64_t time = 0;   // whole seconds since the epoch
  std::string name;   // the bidder's display name
};

// Whoever places it, the first bid of an auction is 10.
using vandrel::kFirstBid;

// The step of a raise over topBid: that of the first threshold it reaches (100000 → 10000,
// 30000 → 3000, 5000 → 1000, 3000 → 500, 1000 → 300, 300 → 100, 150 → 30, else 10). The
// table is the one the server's room gateway checks raises against.
int64_t bidStep(int64_t topBid);

// 10 on an empty list, else the top bid plus its step; the player never jumps.
int64_t plainRaise(const std::vector<Bid>& bids);

// The computer bid is tried with a chance of 1 in the result: bidChance, halved (rounded up)
// when fewer than 5 seconds are left, and never below 1.
int64_t tickChance(int64_t bidChance, double countdown);

// A pause after any bid, the player's too: no computer bid while now is at most two seconds
// past the top bid's time, until pass is used.
bool inCoolDown(const std::vector<Bid>& bids, bool passed, int64_t now);

// What a tick offers: the candidate bid and the step the raise label shows for it.
struct Candidate {
  int64_t value = 0;
  int64_t shownStep = 0;
};
// With an empty list 10. Otherwise the top bid plus its step, times j (1 to 10) when that jump
// stays within highestLimit, the highest limit of every computer bidder (no jump without one).
Candidate computerCandidate(const std::vector<Bid>& bids, int64_t j,
                            std::optional<double> highestLimit);

// What the countdown shows: minutes, seconds with a leading zero below 10, and the stopwatch
// hand's turn (6 degrees a second).
struct CountdownFace {
  std::string minutes;
  std::string seconds;
  double handRotation = 0;
};
CountdownFace countdownFace(double countdown);

}  // namespace vandrel::auction
