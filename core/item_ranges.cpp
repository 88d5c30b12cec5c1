/*
 * Checks item data against a table of number ranges and a few size limits. itemRecordOutside()
 * walks a record's fields, sends each through itemNumberOutside() and calls itself for the
 * contents of a box. An empty result means accepted; otherwise the text gives the first reason
 * found.
 */
#include "core/item_ranges.h"

#include <nlohmann/json.hpp>

#include "engine/text/utf8.h"

namespace vandrel {

namespace {

// The item record's columns and the meta's own numbers.
constexpr ItemNumberRange kRanges[] = {
    {"id", 0, kLargestWhole},
    {"item_id", 1, kMaxItemId},
    {"w", 0, 3},
    {"h", 0, 4},
    {"center", 0, 1},
    {"price", 0, kMaxItemPrice},
    {"can_contain_items", 0, 1},
    {"has_value", 0, 1},
    {"located_only_in_box", 0, 1},
    {"item_amount", 0, 100},
    {"reputation", 0, 1000},
    {"drop_rate", 0, 100},
    {"group", 0, 100},
    {"weight", 0, 100'000},
    {"category", 0, 1000},
    {"quality", 0, 100},
    {"durability", kMinDurability, kMaxDurability},
    {"objectLink", 0, kLargestWhole},
    {"dbId", 0, kLargestWhole},
};

}  // namespace

const ItemNumberRange* itemNumberRange(std::string_view field) {
  for (const ItemNumberRange& r : kRanges)
    if (field == r.field) return &r;
  return nullptr;
}

std::optional<int64_t> wholeJsonNumber(const nlohmann::ordered_json& value) {
  // nlohmann counts unsigned numbers as integers too, so they are taken first: a value above the
  // int64_t range is compared as uint64_t and refused instead of wrapping to a negative.
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    return n > static_cast<uint64_t>(kLargestWhole) ? std::nullopt : std::optional<int64_t>(n);
  }
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    return n < -kLargestWhole ? std::nullopt : std::optional<int64_t>(n);
  }
  return std::nullopt;
}

std::optional<std::string> itemNumberOutside(std::string_view field, const nlohmann::ordered_json& value) {
  const ItemNumberRange* range = itemNumberRange(field);
  if (!range) return std::nullopt;
  // A text or a fraction yields no number and is refused like one out of range: for "w", 3 passes
  // while 4, 3.0 and "3" do not.
  const auto n = wholeJsonNumber(value);
  if (n && *n >= range->low && *n <= range->high) return std::nullopt;
  return "an item's " + std::string(field) + " is a whole number from " + std::to_string(range->low) + " to " +
         std::to_string(range->high);
}

std::optional<std::string> itemRecordOutside(const nlohmann::ordered_json& record) {
  for (auto it = record.begin(); it != record.end(); ++it) {
    if (auto why = itemNumberOutside(it.key(), it.value())) return why;
    if (it->is_string()) {
      const std::string& text = it->get_ref<const std::string&>();
      // Cutting the text to the limit leaves it whole when it fits; size() alone would count
      // bytes, and a UTF-8 character may take several.
      if (engine::utf8::prefix(text, kMaxItemTextLength).size() != text.size())
        return "an item's " + it.key() + " is a text of at most " + std::to_string(kMaxItemTextLength) +
               " characters";
    }
    if (it.key() == "attach" && it->is_array() && it->size() > kMaxItemContents)
      return "a box holds at most " + std::to_string(kMaxItemContents) + " contents";
    // Each level adds its own prefix, so a bad price two boxes down reads "attach: attach: an
    // item's price ...".
    if (it.key() == "attach" && it->is_array())
      for (const auto& inner : *it)
        if (inner.is_object())
          if (auto why = itemRecordOutside(inner)) return "attach: " + *why;
  }
  return std::nullopt;
}

}  // namespace vandrel
