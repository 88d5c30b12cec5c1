#pragma once
// The bid step table, which the auction engines and the stand-in server's room gateway share:
// the step of a raise over the top bid is that of the first row whose threshold the top bid
// reaches; the first bid of an auction is always 10.
#include <cstdint>
#include <optional>

namespace vandrel {

inline constexpr int64_t kFirstBid = 10;

// The table's step for a raise over this top bid.
int64_t bidStepFor(int64_t topBid);

// The one raise that follows a top bid (0: no bid yet): kFirstBid, else the top bid plus its
// step. Nothing when that would pass the 64-bit range.
std::optional<int64_t> nextRaise(int64_t topBid);

}  // namespace vandrel
