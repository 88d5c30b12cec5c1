/*
 * Turns clock readings into calendar fields and supplies the real clock. Elapsed time comes from
 * the steady clock, which changes to the system time do not move; dates come from the system
 * clock.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace engine {

LocalTime Clock::localTimeAt(int64_t epochSecond) const {
  // The offset is added first and gmtime_r() then splits the sum as if it were UTC: second 0 with
  // an offset of 3600 reads 01:00.
  time_t t = static_cast<time_t>(epochSecond + utcOffsetSeconds());
  std::tm tm{};
  gmtime_r(&t, &tm);
  LocalTime lt;
  // tm counts years from 1900 and months from 0, hence the two corrections.
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  lt.weekday = tm.tm_wday;
  return lt;
}

LocalTime Clock::localTime() const { return localTimeAt(epochSeconds()); }

static int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

RealClock::RealClock() : startSteadyMs_(steadyMs()) {}

int64_t RealClock::millisSinceStart() const { return steadyMs() - startSteadyMs_; }

int64_t RealClock::epochMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int RealClock::utcOffsetSeconds() const {
  time_t now = time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff);
}

}  // namespace engine
