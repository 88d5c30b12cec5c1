#pragma once
// The older scenes' hourly refill as plain rules over the stored energy and refill time: what
// a tap and a tick of the older top bar write. Each rule gives both values or nothing, and the
// bar stores the two together, so a refill can never be taken twice.
#include <cstdint>
#include <optional>

#include "shell/ui/energy_refill.h"

namespace vandrel::legacy {

// A refill that seems further away than this means the clock was set back.
inline constexpr int64_t kOlderClockBackLimitSeconds = 7200;

// One refill: 5 at level 1, one more a level, 10 from level 6 on.
int64_t olderRefillAmount(int64_t level);

// `energy` and `subversion` (the time of the last refill), as stored.
struct OlderEnergy {
  int64_t energy = 0;
  int64_t subversion = 0;
  bool operator==(const OlderEnergy&) const = default;
};

// A tap on the energy field: the refill once an hour has passed since the stored refill time;
// nothing before (the bar then leaves for the car shop).
std::optional<OlderEnergy> olderRefillOnTap(OlderEnergy stored, int64_t level, int64_t now);

// The countdown's rule on the bar's copy of the refill time.
inline RefillTick olderRefillTick(int64_t timeLast, int64_t now) {
  return refillTick(timeLast, now, kOlderClockBackLimitSeconds);
}

// A tick whose countdown finds the clock set back: the energy is forfeited and the clock
// restarts now; nothing otherwise.
std::optional<OlderEnergy> olderClockBack(int64_t timeLast, int64_t now);

}  // namespace vandrel::legacy
