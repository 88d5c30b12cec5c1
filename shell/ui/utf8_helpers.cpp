#include "shell/ui/utf8_helpers.h"

namespace vandrel {

int chsize(std::optional<uint8_t> leadByte) {
  if (!leadByte) return 0;
  uint8_t b = *leadByte;
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

namespace {
std::optional<uint8_t> byteAt(std::string_view s, size_t pos) {
  if (pos >= s.size()) return std::nullopt;
  return static_cast<uint8_t>(s[pos]);
}
}  // namespace

std::string utf8sub(std::string_view s, int64_t first, int64_t count) {
  size_t start = 0;
  // Past the end the position stays, so a far start need not be walked step by step.
  for (; first > 1 && start < s.size(); --first)
    start += static_cast<size_t>(chsize(byteAt(s, start)));
  size_t end = start;
  for (; count > 0 && end < s.size(); --count) end += static_cast<size_t>(chsize(byteAt(s, end)));
  // A character cut short by the end of the string ends there.
  if (end > s.size()) end = s.size();
  if (start >= end) return {};
  return std::string(s.substr(start, end - start));
}

int64_t utf8len(std::string_view s) {
  int64_t n = 0;
  for (char c : s) {
    auto b = static_cast<uint8_t>(c);
    if (b < 0x80 || b > 0xC1) ++n;
  }
  return n;
}

}  // namespace vandrel
