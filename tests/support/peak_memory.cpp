/*
 * Takes the process's memory figures from Linux's /proc/self/status, one named line per call, and
 * lowers the recorded peak by writing to /proc/self/clear_refs.
 */
#include "support/peak_memory.h"

#include <fstream>
#include <string>

namespace testing_support {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::optional<std::size_t> statusKib(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    // The colon and the match at position 0 let only the whole field name through.
    if (line.rfind(field + ":", 0) != 0) continue;
    try {
      // stoull skips the blanks and stops at the unit: "VmRSS:   1234 kB" gives 1234.
      return static_cast<std::size_t>(std::stoull(line.substr(field.size() + 1)));
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

bool restartPeakResident() {
  if (kSanitized) return false;
  std::ofstream out("/proc/self/clear_refs");
  out << "5";  // the kernel sets the peak to what is resident now
  // Pushes the write to the kernel now, so a refusal shows in the stream's state below.
  out.flush();
  return bool(out);
}

std::optional<std::size_t> residentKib() { return statusKib("VmRSS"); }
std::optional<std::size_t> peakResidentKib() { return statusKib("VmHWM"); }

}  // namespace testing_support
