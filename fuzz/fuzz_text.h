#pragma once
// What the fuzz targets check of a text a reader cut: whole UTF-8 (its input was, since JSON
// strings are) and no longer than its bound in code points.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/text/utf8.h"

namespace fuzz_text {

inline bool withinBound(std::string_view s, int64_t codePoints) {
  return engine::utf8::isWellFormed(s) && static_cast<int64_t>(engine::utf8::length(s)) <= codePoints;
}

}  // namespace fuzz_text
