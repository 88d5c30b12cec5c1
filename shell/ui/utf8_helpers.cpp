#include "shell/ui/utf8_helpers.h"

#include "engine/text/utf8.h"

namespace vandrel {

int chsize(std::optional<uint8_t> leadByte) {
  if (!leadByte) return 0;
  return static_cast<int>(engine::utf8::leadLength(*leadByte));
}

std::string utf8sub(std::string_view s, int64_t first, int64_t count) {
  if (count <= 0) return {};
  // The engine's cut, so that broken bytes come out as in every other cut. A start past the end
  // stops there, so a far start need not be walked step by step.
  const size_t skipped = first > 1 ? engine::utf8::prefix(s, static_cast<size_t>(first - 1)).size() : 0;
  return std::string(engine::utf8::prefix(s.substr(skipped), static_cast<size_t>(count)));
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
