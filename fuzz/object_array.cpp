// The reader of a lot's objects (the `data` of a room's container, and the meta of warehouse
// rows) on any text: what decodes encodes to a text that decodes to the same encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "auction/container_generator.h"
#include "shell/services/item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto objects = vandrel::auction::decodeObjectArray(text)) {
    const std::string once = vandrel::auction::encodeObjectArray(*objects);
    const auto again = vandrel::auction::decodeObjectArray(once);
    if (!again || vandrel::auction::encodeObjectArray(*again) != once) std::abort();
  }
  if (const auto meta = vandrel::decodeItemMeta(text)) {
    const std::string once = vandrel::encodeItemMeta(*meta);
    const auto again = vandrel::decodeItemMeta(once);
    if (!again || vandrel::encodeItemMeta(*again) != once) std::abort();
  }
  return 0;
}
