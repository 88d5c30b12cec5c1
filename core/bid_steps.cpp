/*
 * Picks the raise step by scanning a threshold table from the top down, then adds it to the top
 * bid.
 */
#include "core/bid_steps.h"

#include <limits>

namespace vandrel {

namespace {
struct StepRow {
  int64_t atLeast;
  int64_t step;
};
// Highest threshold first; below the last row the step is 10.
constexpr StepRow kSteps[] = {{100000, 10000}, {30000, 3000}, {5000, 1000}, {3000, 500},
                              {1000, 300},     {300, 100},    {150, 30}};
}  // namespace

int64_t bidStepFor(int64_t topBid) {
  for (const StepRow& row : kSteps)
    if (topBid >= row.atLeast) return row.step;
  return 10;
}

std::optional<int64_t> nextRaise(int64_t topBid) {
  if (topBid <= 0) return kFirstBid;
  const int64_t step = bidStepFor(topBid);
  // Tested by subtracting from the limit, because topBid + step could itself overflow; 5000 takes
  // step 1000 and gives 6000.
  if (topBid > std::numeric_limits<int64_t>::max() - step) return std::nullopt;
  return topBid + step;
}

}  // namespace vandrel
