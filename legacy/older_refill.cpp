/*
 * Works out, without touching storage, what a tap or a clock reset should leave behind; an empty
 * result means there is nothing to write.
 */
#include "legacy/older_refill.h"

#include <algorithm>

namespace vandrel::legacy {

int64_t olderRefillAmount(int64_t level) { return 5 + std::min<int64_t>(level - 1, 5); }

std::optional<OlderEnergy> olderRefillOnTap(OlderEnergy stored, int64_t level, int64_t now) {
  if (!refillDue(stored.subversion, now)) return std::nullopt;
  // Adds to what is left, with no upper cap: 3 at level 4 becomes 11.
  return OlderEnergy{stored.energy + olderRefillAmount(level), now};
}

std::optional<OlderEnergy> olderClockBack(int64_t timeLast, int64_t now) {
  if (olderRefillTick(timeLast, now).state != RefillState::ClockBack) return std::nullopt;
  return OlderEnergy{0, now};
}

}  // namespace vandrel::legacy
