#pragma once
// The range each number of an item holds in the game, by field: the dictionary's columns as its
// items use them, and a copy's own numbers (its condition, its picture link, its warehouse
// row). A record from outside with a number beyond them is no item of the game: the stand-in's
// exhibition refuses an entry that holds one, and the game leaves such a prize record, or such
// an object of an online room, out.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// An item's condition; a repair sets the top.
inline constexpr int64_t kMinDurability = 1, kMaxDurability = 10;
// The dictionary's ids stay far below this.
inline constexpr int64_t kMaxItemId = 1'000'000;
// A price far above the dictionary's dearest item, yet nowhere near what a sum could overflow.
inline constexpr int64_t kMaxItemPrice = 1'000'000;
// Whole numbers a double holds exactly: row ids and picture links stay below.
inline constexpr int64_t kLargestWhole = int64_t{1} << 53;
// An item's texts (its name, picture, position, picture path) hold at most this many
// characters; the game's own are a few dozen.
inline constexpr std::size_t kMaxItemTextLength = 128;
// A box holds at most this many contents: an item's largest item_amount.
inline constexpr std::size_t kMaxItemContents = 100;

struct ItemNumberRange {
  const char* field;
  int64_t low, high;
};

// The range of one of an item's numbers; nothing for any other field.
const ItemNumberRange* itemNumberRange(std::string_view field);

// A JSON whole number (neither text nor a fraction) of at most kLargestWhole either way.
std::optional<int64_t> wholeJsonNumber(const nlohmann::ordered_json& value);

// Why the value cannot be that field of an item ("an item's price is a whole number from 0 to
// 1000000"); nothing when it can, or when the field is not one of an item's numbers.
std::optional<std::string> itemNumberOutside(std::string_view field, const nlohmann::ordered_json& value);

// Why a record of an item (or a record in its `attach`) holds a number outside its field's
// range, as above, "attach: " before it for a content's; nothing when every number it gives
// lies inside. Fields that are not an item's numbers are not judged.
std::optional<std::string> itemRecordOutside(const nlohmann::ordered_json& record);

}  // namespace vandrel
