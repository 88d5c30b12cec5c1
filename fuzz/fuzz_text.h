#pragma once
// What the fuzz targets check of a text a reader cut: whole UTF-8 (its input was, since JSON
// strings are) and no longer than its bound in code points.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/text/utf8.h"

namespace fuzz_text {

inline bool wholeUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                     : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

inline bool withinBound(std::string_view s, int64_t codePoints) {
  return wholeUtf8(s) && static_cast<int64_t>(engine::utf8::length(s)) <= codePoints;
}

}  // namespace fuzz_text
