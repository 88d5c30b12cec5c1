#pragma once
// Text is handled by code points, never by bytes: Cyrillic letters take two bytes each.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// The byte length a code point's first byte announces: 1 for ASCII, and also for a stray
// continuation byte, which counts as a code point of its own; 4 for 0xF8 and above. Every cut
// and count by code points steps this way, so broken bytes come out the same everywhere.
inline size_t leadLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// Byte length of the code point that starts at s[pos], cut short by the end of s.
inline size_t codePointLength(std::string_view s, size_t pos) {
  const size_t n = leadLength(static_cast<unsigned char>(s[pos]));
  return pos + n > s.size() ? s.size() - pos : n;
}

// The length of the well-formed UTF-8 sequence that starts at s[pos] (RFC 3629: no overlong
// form, no surrogate, nothing past U+10FFFF), or 0 when its bytes are broken.
inline size_t wellFormedLength(std::string_view s, size_t pos) {
  if (pos >= s.size()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  const size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (n == 0 || pos + n > s.size()) return 0;
  // The second byte's range narrows where a shorter form or a surrogate would start.
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < n; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return n;
}

// Whether all of s is well-formed UTF-8.
inline bool isWellFormed(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = wellFormedLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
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
  const size_t n = wellFormedLength(s, 0);
  if (n == 0) return 0xFFFD;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  if (n == 1) return byte(0);
  char32_t cp = byte(0) & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (byte(i) & 0x3F);
  return cp;
}

}  // namespace engine::utf8
