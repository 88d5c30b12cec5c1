#pragma once
// Text is handled by code points, never by bytes: Cyrillic letters take two bytes each.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Byte length of the code point that starts at s[pos] (1 for a stray continuation byte).
inline size_t codePointLength(std::string_view s, size_t pos) {
  unsigned char c = static_cast<unsigned char>(s[pos]);
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return pos + n > s.size() ? s.size() - pos : n;
}

// Each code point as its own view into s.
inline std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = codePointLength(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

inline size_t length(std::string_view s) { return split(s).size(); }

// The first count code points of s, never a part of one.
inline std::string_view prefix(std::string_view s, size_t count) {
  size_t end = 0;
  for (; count > 0 && end < s.size(); --count) end += codePointLength(s, end);
  return s.substr(0, end);
}

// The value of the code point that starts s; U+FFFD when its bytes are broken.
inline char32_t codePoint(std::string_view s) {
  if (s.empty()) return 0xFFFD;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const size_t n = codePointLength(s, 0);
  const unsigned char lead = byte(0);
  if (n == 1) return lead < 0x80 ? lead : 0xFFFD;
  const bool whole = (n == 2 && lead < 0xE0) || (n == 3 && lead < 0xF0) || (n == 4 && lead < 0xF8);
  if (!whole) return 0xFFFD;
  char32_t cp = lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  return cp;
}

}  // namespace engine::utf8
