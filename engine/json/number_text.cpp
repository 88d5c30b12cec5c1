/*
 * Converts between doubles, 64-bit integers and decimal text. The range test comes before each
 * plain cast to int64_t, because casting a double that does not fit is undefined. wholeInt64 rests
 * on that test, and wholeIn and numberText rest on wholeInt64.
 */
#include "engine/json/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {
// 2^63, exactly representable: the first double past the 64-bit range.
constexpr double kTwoTo63 = 9223372036854775808.0;
}  // namespace

bool inInt64Range(double value) {
  // The low end is included because -2^63 is INT64_MIN, the high end left out because INT64_MAX is
  // 2^63 - 1. NaN fails the comparison and counts as outside.
  return value >= -kTwoTo63 && value < kTwoTo63;
}

std::optional<int64_t> wholeInt64(double value) {
  if (!inInt64Range(value) || value != std::trunc(value)) return std::nullopt;
  return static_cast<int64_t>(value);
}

std::optional<int64_t> wholeIn(double value, int64_t lowest, int64_t highest) {
  const auto whole = wholeInt64(value);
  if (!whole || *whole < lowest || *whole > highest) return std::nullopt;
  return whole;
}

int64_t clampToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= kTwoTo63) return INT64_MAX;
  if (value < -kTwoTo63) return INT64_MIN;
  return static_cast<int64_t>(value);
}

std::string numberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Whole numbers are written digit for digit, also past the 64-bit range.
  if (value == std::trunc(value)) {
    if (value == 0) return "0";  // also -0
    if (const auto whole = wholeInt64(value)) return std::to_string(*whole);
    // The largest double has 309 digits, so sign and terminator fit too.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", value);
    return digits;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14g", value);
  return buf;
}

std::optional<double> parseNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (b < e && space(text[b])) ++b;
  while (e > b && space(text[e - 1])) --e;
  if (b == e) return std::nullopt;
  std::string s(text.substr(b, e - b));
  // strtod would also take hex, "inf" and "nan"; the game only ever sends decimal numbers.
  for (char c : s) {
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!ok) return std::nullopt;
  }
  // strtod reports overflow through errno but never clears it, so an old ERANGE would refuse a
  // good number.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // Text such as "1-2" passes the character check, but strtod stops after the "1", so end falls
  // short.
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace engine
