#pragma once
// The one source of time. The engine advances by whole milliseconds; headless runs and
// tests use the virtual clock so that timers, easing and "what hour is it" are repeatable.
#include <cstdint>

namespace engine {

struct LocalTime {
  int year = 1970, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
  int weekday = 4;  // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the application started.
  virtual int64_t millisSinceStart() const = 0;
  // Wall-clock time, milliseconds since the Unix epoch.
  virtual int64_t epochMillis() const = 0;
  // Offset of local time from UTC, in seconds.
  virtual int utcOffsetSeconds() const = 0;

  int64_t epochSeconds() const { return epochMillis() / 1000; }
  LocalTime localTime() const;
  // Local time for any epoch second, with this clock's offset.
  LocalTime localTimeAt(int64_t epochSecond) const;
};

// Moves only when told to. Starts at a fixed, settable date.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int64_t startEpochMillis = 1767268800000LL /* 2026-01-01 12:00 UTC */,
                        int utcOffsetSeconds = 0)
      : startEpoch_(startEpochMillis), offset_(utcOffsetSeconds) {}
  int64_t millisSinceStart() const override { return elapsed_; }
  int64_t epochMillis() const override { return startEpoch_ + elapsed_; }
  int utcOffsetSeconds() const override { return offset_; }

  void advance(int64_t ms) { elapsed_ += ms; }
  void setEpochMillis(int64_t epochMs) { startEpoch_ = epochMs - elapsed_; }
  void setUtcOffsetSeconds(int s) { offset_ = s; }

 private:
  int64_t startEpoch_;
  int offset_;
  int64_t elapsed_ = 0;
};

// The machine's steady and wall clocks, and its time zone.
class RealClock final : public Clock {
 public:
  RealClock();
  int64_t millisSinceStart() const override;
  int64_t epochMillis() const override;
  int utcOffsetSeconds() const override;

 private:
  int64_t startSteadyMs_;
};

}  // namespace engine
