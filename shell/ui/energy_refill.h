#pragma once
// The hourly energy refill as plain rules over stored seconds, shared by every top bar.
#include <cstdint>
#include <string>

namespace vandrel {

inline constexpr int64_t kRefillIntervalSeconds = 3600;
// A refill that seems further away than this means the clock was set back.
inline constexpr int64_t kClockBackLimitSeconds = 10800;

// Whole minutes without a leading zero, a colon, two-digit seconds: "59:59", "5:07", "180:00".
std::string countdownText(int64_t remainingSeconds);

enum class RefillState {
  Ready,      // the refill is due: show the ready label
  ClockBack,  // the clock went back too far: energy is forfeited, the clock restarts now
  Counting,   // show the countdown
};

struct RefillTick {
  RefillState state = RefillState::Counting;
  std::string text = "0:00";  // what the countdown text shows after this tick
};

// One tick of the bar's clock, counted from `timeLast`. The older scenes' bar has a limit of
// its own.
RefillTick refillTick(int64_t timeLast, int64_t now,
                      int64_t clockBackLimit = kClockBackLimitSeconds);

// The tap's own test, which reads the stored refill time rather than the bar's copy.
inline bool refillDue(int64_t subversion, int64_t now) {
  return subversion + kRefillIntervalSeconds - now <= 0;
}

}  // namespace vandrel
