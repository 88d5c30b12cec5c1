#pragma once
// The process's peak resident size, for tests of memory bounds: read from the process, never
// timed. The peak can be started afresh, so a test measures only what it does itself.
#include <cstddef>
#include <optional>

namespace testing_support {

// Starts the peak afresh at the present resident size; false where the system cannot, or where
// a sanitizer's allocator keeps freed memory and the figures say nothing.
bool restartPeakResident();
// In KiB: what is resident now, and the most that was since the last restart.
std::optional<std::size_t> residentKib();
std::optional<std::size_t> peakResidentKib();

// Runs `work` and measures how far the peak rose above the resident size meanwhile, in MiB;
// nothing when the process cannot tell.
template <class Work>
std::optional<double> peakGrowthMib(Work&& work) {
  const bool measured = restartPeakResident();
  const auto before = residentKib();
  work();
  const auto peak = peakResidentKib();
  if (!measured || !before || !peak) return std::nullopt;
  return (static_cast<double>(*peak) - static_cast<double>(*before)) / 1024.0;
}

}  // namespace testing_support
