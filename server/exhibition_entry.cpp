#include "server/exhibition_entry.h"

#include "engine/json/json.h"
#include "engine/text/utf8.h"

namespace vandrel::server {

namespace {

// Whole numbers a double holds exactly: row ids and picture links stay below.
constexpr std::int64_t kLargestWhole = std::int64_t{1} << 53;
// A price far above the dictionary's dearest item, yet nowhere near what a sum could overflow.
constexpr std::int64_t kMaxItemPrice = 1'000'000;

struct NumberField {
  const char* name;
  std::int64_t low, high;
};

// The item record's columns, the meta's own numbers, and the entry's two ids.
const NumberField kNumberFields[] = {
    {"id", 0, kLargestWhole},        {"item_id", 1, kMaxItemId},
    {"w", 0, 3},                     {"h", 0, 4},
    {"center", 0, 1},                {"price", 0, kMaxItemPrice},
    {"can_contain_items", 0, 1},     {"has_value", 0, 1},
    {"located_only_in_box", 0, 1},   {"item_amount", 0, 100},
    {"reputation", 0, 1000},         {"drop_rate", 0, 100},
    {"group", 0, 100},               {"weight", 0, 100'000},
    {"category", 0, 1000},           {"quality", 0, 100},
    {"durability", 1, 10},           {"objectLink", 0, kLargestWhole},
    {"dbId", 0, kLargestWhole},
};
const char* const kTextFields[] = {"name", "img", "position", "imageFile"};

const NumberField* numberField(std::string_view name) {
  for (const NumberField& f : kNumberFields)
    if (name == f.name) return &f;
  return nullptr;
}

bool isTextField(std::string_view name) {
  for (const char* f : kTextFields)
    if (name == f) return true;
  return false;
}

std::optional<std::int64_t> whole(const engine::OrderedJson& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    return n > static_cast<std::uint64_t>(kLargestWhole) ? std::nullopt : std::optional<std::int64_t>(n);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}

// The record's fields an item has, in their order; nothing when one of them is out of its
// type or range. Fields an item does not have are left out.
std::optional<engine::OrderedJson> keptRecord(const engine::OrderedJson& record, std::string& why) {
  engine::OrderedJson kept = engine::OrderedJson::object();
  for (auto it = record.begin(); it != record.end(); ++it) {
    if (const NumberField* f = numberField(it.key())) {
      const auto n = whole(it.value());
      if (!n || *n < f->low || *n > f->high) {
        why = "an item's " + it.key() + " is a whole number from " + std::to_string(f->low) + " to " +
              std::to_string(f->high);
        return std::nullopt;
      }
      kept[it.key()] = *n;
    } else if (isTextField(it.key())) {
      const auto* text = it.value().get_ptr<const std::string*>();
      if (!text || engine::utf8::prefix(*text, kMaxRecordTextLength).size() != text->size()) {
        why = "an item's " + it.key() + " is a text of at most " + std::to_string(kMaxRecordTextLength) +
              " characters";
        return std::nullopt;
      }
      kept[it.key()] = *text;
    }
  }
  return kept;
}

}  // namespace

std::string entryName(std::string_view username) {
  return std::string(engine::utf8::prefix(username, kMaxEntryNameLength));
}

std::optional<EntryItems> readEntryItems(std::string_view shortText, std::string_view recordsText, std::string& why) {
  auto shortList = engine::parseJson(shortText);
  auto records = engine::parseOrderedJson(recordsText);
  if (!shortList || !shortList->is_array() || shortList->size() != kItemsPerEntry) {
    why = "collection_short must be a JSON list of four pairs";
    return std::nullopt;
  }
  if (!records || !records->is_array() || records->size() != kItemsPerEntry) {
    why = "collection must be a JSON list of four item records";
    return std::nullopt;
  }
  EntryItems entry;
  engine::OrderedJson kept = engine::OrderedJson::array();
  for (std::size_t i = 0; i < kItemsPerEntry; ++i) {
    const auto& pair = (*shortList)[i];
    const auto& record = (*records)[i];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer()) {
      why = "each pair of collection_short is [item id, durability]";
      return std::nullopt;
    }
    const auto itemId = pair[0].get<std::int64_t>(), durability = pair[1].get<std::int64_t>();
    if (itemId <= 0 || itemId > kMaxItemId || durability < 1 || durability > 10) {
      why = "an item id is from 1 to " + std::to_string(kMaxItemId) + " and a durability from 1 to 10";
      return std::nullopt;
    }
    if (!record.is_object() || !record.contains("item_id") || !record.contains("category")) {
      why = "each record has the whole-number item_id of its pair and a category";
      return std::nullopt;
    }
    auto item = keptRecord(record, why);
    if (!item) return std::nullopt;
    if ((*item)["item_id"] != itemId || (item->contains("durability") && (*item)["durability"] != durability)) {
      why = "each record has the item_id and the durability of its pair";
      return std::nullopt;
    }
    (*item)["id"] = itemId;
    kept.push_back(std::move(*item));
    entry.items.push_back({itemId, durability});
  }
  entry.records = engine::dumpJson(kept);
  return entry;
}

}  // namespace vandrel::server
