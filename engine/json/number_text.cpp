#include "engine/json/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

std::string numberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Whole numbers that fit a 64-bit integer are written digit for digit.
  if (value == std::trunc(value) && std::fabs(value) < 9.2e18) {
    if (value == 0) return "0";  // also -0
    return std::to_string(static_cast<long long>(value));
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
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace engine
