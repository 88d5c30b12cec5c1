/*
 * Turns the two JSON texts of an entry into checked pairs and one text of cleaned records, or into
 * a reason for refusing them. readEntryItems walks both lists in step and passes each record
 * through keptRecord, which copies the fields it knows and drops the rest. The first problem ends
 * the reading, so a partly read entry is not returned.
 */
#include "server/exhibition_entry.h"

#include "core/item_ranges.h"
#include "engine/json/json.h"
#include "engine/text/utf8.h"

namespace vandrel::server {

namespace {

const char* const kTextFields[] = {"name", "img", "position", "imageFile"};

bool isTextField(std::string_view name) {
  for (const char* f : kTextFields)
    if (name == f) return true;
  return false;
}

// The record's fields an item has, in their order; nothing when one of them is out of its
// type or range. Fields an item does not have are left out.
std::optional<engine::OrderedJson> keptRecord(const engine::OrderedJson& record, std::string& why) {
  engine::OrderedJson kept = engine::OrderedJson::object();
  for (auto it = record.begin(); it != record.end(); ++it) {
    if (itemNumberRange(it.key())) {
      if (auto outside = itemNumberOutside(it.key(), it.value())) {
        why = std::move(*outside);
        return std::nullopt;
      }
      // The result is dereferenced untested, so a value that is no whole number has to be turned
      // away by the check above before it gets here.
      kept[it.key()] = *wholeJsonNumber(it.value());
    } else if (isTextField(it.key())) {
      // The pointer is null when the value is no string. A text fits when its prefix of the
      // allowed number of characters is as long as the text itself.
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
  // Both lists must hold exactly kItemsPerEntry elements, since the loop below uses one index for
  // the two of them without another bounds check.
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
    if (itemId <= 0 || itemId > kMaxItemId || durability < kMinDurability || durability > kMaxDurability) {
      why = "an item id is from 1 to " + std::to_string(kMaxItemId) + " and a durability from 1 to 10";
      return std::nullopt;
    }
    if (!record.is_object() || !record.contains("item_id") || !record.contains("category")) {
      why = "each record has the whole-number item_id of its pair and a category";
      return std::nullopt;
    }
    auto item = keptRecord(record, why);
    if (!item) return std::nullopt;
    // A record may lack a durability, but one that is there must agree: the pair [282, 9] with a
    // record durability of 8 is refused.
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
