#pragma once
// What an exhibition entry brings, read before anything of it is kept: the player's name, the
// four [item id, durability] pairs the strip shows and the four item records handed back when
// the exhibition ends. A record keeps only the fields an item has, each of the type and in the
// range an item of the game holds, so that no made-up item comes back through a prize; a
// record outside them (core/item_ranges.h, the game's own) refuses the entry.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_ranges.h"
#include "server/exhibition_store.h"

namespace vandrel::server {

inline constexpr std::size_t kItemsPerEntry = 4;
// A name is cut to this many characters before it is kept: every info reply carries each
// entry's name twice, and the game shows fewer.
inline constexpr std::size_t kMaxEntryNameLength = 64;
// An item record's texts hold at most as many characters as any item's.
inline constexpr std::size_t kMaxRecordTextLength = kMaxItemTextLength;

std::string entryName(std::string_view username);

struct EntryItems {
  std::vector<ShownItem> items;
  std::string records;  // JSON text of the records as they are kept, their id the item's
};

// collection_short and collection as the request carries them; nothing, with why, when either
// is not four items of the game.
std::optional<EntryItems> readEntryItems(std::string_view shortList, std::string_view records, std::string& why);

}  // namespace vandrel::server
