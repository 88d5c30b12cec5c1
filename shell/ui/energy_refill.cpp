/*
 * Turns stored seconds into the state and text a top bar shows on each tick.
 */
#include "shell/ui/energy_refill.h"

#include <cstdio>

namespace vandrel {

std::string countdownText(int64_t remainingSeconds) {
  if (remainingSeconds < 0) remainingSeconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(remainingSeconds / 60),
                static_cast<long long>(remainingSeconds % 60));
  return buf;
}

RefillTick refillTick(int64_t timeLast, int64_t now, int64_t clockBackLimit) {
  const int64_t r = timeLast + kRefillIntervalSeconds - now;
  if (r < 0) return {RefillState::Ready, "0:00"};
  // With the default limit r = 10800 still counts, as "180:00", and 10801 is ClockBack. At r = 0
  // the state is Counting with "0:00".
  if (r > clockBackLimit) return {RefillState::ClockBack, "0:00"};
  return {RefillState::Counting, countdownText(r)};
}

}  // namespace vandrel
