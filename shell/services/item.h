#pragma once
// The item record of the dictionary and `ItemMeta`, one copy of an item as found in a
// container, kept in the warehouse or entered into an exhibition. A meta travels as JSON text;
// decoding remembers the order of its fields and keeps fields it does not know, so a row
// read and written again comes out in the same shape.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::db {
class Statement;
}

namespace vandrel {

// One row of table `items`. Field names are the columns'.
struct ItemRecord {
  int64_t id = 0;
  std::string name;
  int64_t w = 0;
  int64_t h = 0;
  int64_t center = 1;  // 0: may not stand in the centre column
  std::string img;
  int64_t price = 0;
  int64_t can_contain_items = 0;  // 1: a box
  int64_t has_value = 1;          // 0: worthless
  int64_t located_only_in_box = 0;
  int64_t item_amount = 0;
  int64_t reputation = 1;
  int64_t drop_rate = 1;
  int64_t group = 1;
  int64_t weight = 1;
  int64_t category = 0;  // 0: general storage, else the collection's id
  int64_t quality = 1;
};

struct ItemMeta : ItemRecord {
  int64_t durability = 0;                       // 1 to 10 (core/item_ranges.h)
  std::optional<std::string> position;          // first container cell, "11" to "34"
  std::optional<std::vector<ItemMeta>> attach;  // a box's contents
  std::optional<std::string> imageFile;         // the picture it was drawn with
  // Always 0 in a stored copy; a scene keeps the picture on screen itself.
  std::optional<int64_t> objectLink;
  std::optional<int64_t> dbId;  // its warehouse row, once the warehouse rewrote it

  // The order the fields are written in; fields not named here follow in the record's order.
  std::vector<std::string> fieldOrder;
  // Fields this version does not know, as compact JSON text, kept as they came.
  std::vector<std::pair<std::string, std::string>> extraFields;
};

// The columns of an item record in a SELECT, in ItemRecord's order.
inline constexpr const char* kItemRecordColumns =
    "id, name, w, h, center, img, price, can_contain_items, has_value, located_only_in_box, "
    "item_amount, reputation, drop_rate, \"group\", weight, category, quality";

// Compact JSON text of the meta.
std::string encodeItemMeta(const ItemMeta& meta);
// Nothing when the text is not a JSON object. Missing fields keep their defaults; numbers
// may come as numeric text.
std::optional<ItemMeta> decodeItemMeta(std::string_view json);

// The record in the current row of a statement that selected kItemRecordColumns first.
ItemRecord readItemRecord(const engine::db::Statement& s);
// The item's picture: "images/objects/" + img + "-c-" or "-r-" + w + "x" + h + "@2x.png",
// "c" for an item one column wide whose first cell is in the centre column; only the img for
// an item found only in boxes. Without a position the variant is "r".
std::string itemImagePath(const ItemRecord& item, const std::optional<std::string>& position);
// The two forms it chooses between: a grid picture by variant, and a box-only picture.
std::string gridItemImagePath(const ItemRecord& item, bool centreVariant);
std::string boxItemImagePath(const ItemRecord& item);

// A meta that is the record and nothing more.
ItemMeta metaOf(const ItemRecord& record);

}  // namespace vandrel
