// The reader of a lot's objects (the `data` of a room's container, and the meta of warehouse
// rows) on any text: what decodes encodes to a text that decodes to the same encoding, and what
// the room's reader keeps gives only numbers inside the item's own ranges, written out as well
// (a field it did not give keeps its default).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "auction/container_generator.h"
#include "core/item_ranges.h"
#include "engine/json/json.h"
#include "shell/services/item.h"

namespace {

bool givenInRanges(const vandrel::ItemMeta& m) {
  const auto written = engine::parseOrderedJson(vandrel::encodeItemMeta(m));
  if (!written) return false;
  for (const std::string& field : m.fieldOrder) {
    const auto it = written->find(field);
    if (it != written->end() && vandrel::itemNumberOutside(field, *it)) return false;
  }
  if (m.attach)
    for (const vandrel::ItemMeta& content : *m.attach)
      if (!givenInRanges(content)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto objects = vandrel::auction::decodeObjectArray(text)) {
    const std::string once = vandrel::auction::encodeObjectArray(*objects);
    const auto again = vandrel::auction::decodeObjectArray(once);
    if (!again || vandrel::auction::encodeObjectArray(*again) != once) std::abort();
  }
  if (const auto room = vandrel::auction::decodeObjectArrayInRanges(text)) {
    for (const vandrel::ItemMeta& m : room->objects)
      if (!givenInRanges(m)) std::abort();
    if (room->leftOut > 0 && room->firstLeftOut.empty()) std::abort();
  }
  if (const auto meta = vandrel::decodeItemMeta(text)) {
    const std::string once = vandrel::encodeItemMeta(*meta);
    const auto again = vandrel::decodeItemMeta(once);
    if (!again || vandrel::encodeItemMeta(*again) != once) std::abort();
  }
  return 0;
}
