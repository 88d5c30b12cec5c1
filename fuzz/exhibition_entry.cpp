// The stand-in's reader of an exhibition entry's item records on any two texts (the input cut
// at its first line break into collection_short and collection): what it keeps is four items
// of the game, each record holding only an item's fields in their ranges, and reading what it
// keeps again gives the same. A name it keeps is a whole prefix within its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/item_ranges.h"
#include "engine/json/json.h"
#include "fuzz_text.h"
#include "server/exhibition_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace server = vandrel::server;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\n');
  const std::string_view shortList = input.substr(0, cut);
  const std::string_view records = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

  const std::string name = server::entryName(input);
  if (input.substr(0, name.size()) != name || engine::utf8::length(name) > server::kMaxEntryNameLength) std::abort();

  std::string why;
  const auto entry = server::readEntryItems(shortList, records, why);
  if (!entry) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (entry->items.size() != server::kItemsPerEntry) std::abort();
  const auto kept = engine::parseJson(entry->records);
  if (!kept || !kept->is_array() || kept->size() != server::kItemsPerEntry) std::abort();
  engine::Json pairs = engine::Json::array();
  for (size_t i = 0; i < server::kItemsPerEntry; ++i) {
    const auto& item = entry->items[i];
    const engine::Json& record = (*kept)[i];
    if (item.itemId < 1 || item.itemId > vandrel::kMaxItemId || item.durability < 1 || item.durability > 10)
      std::abort();
    if (record.value("id", int64_t{0}) != item.itemId || record.value("item_id", int64_t{0}) != item.itemId)
      std::abort();
    for (auto it = record.begin(); it != record.end(); ++it)
      if (it->is_string() && !fuzz_text::withinBound(it->get_ref<const std::string&>(), server::kMaxRecordTextLength))
        std::abort();
    pairs.push_back({item.itemId, item.durability});
  }
  const auto again = server::readEntryItems(engine::dumpJson(pairs), entry->records, why);
  if (!again || again->records != entry->records) std::abort();
  return 0;
}
