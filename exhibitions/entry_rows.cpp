#include "exhibitions/entry_rows.h"

#include <algorithm>

#include "shell/services/item.h"

namespace vandrel::exhibitions {

namespace {

std::vector<WarehouseRow> verifiedWhere(WarehouseRows& warehouse, const EntryState& state, bool held) {
  std::vector<WarehouseRow> rows;
  for (WarehouseRow& r : warehouse.allRows())
    if (state.holds(r.id) == held && warehouse.verifies(r)) rows.push_back(std::move(r));
  sortForEntry(rows);
  return rows;
}

}  // namespace

bool EntryState::full() const {
  return std::all_of(rowIds.begin(), rowIds.end(), [](int64_t id) { return id != 0; });
}

bool EntryState::holds(int64_t rowId) const {
  return rowId != 0 && std::find(rowIds.begin(), rowIds.end(), rowId) != rowIds.end();
}

void sortForEntry(std::vector<WarehouseRow>& rows) {
  std::sort(rows.begin(), rows.end(), [](const WarehouseRow& a, const WarehouseRow& b) {
    return a.category != b.category ? a.category > b.category : a.id > b.id;
  });
}

std::vector<WarehouseRow> pickerRows(WarehouseRows& warehouse, const EntryState& state) {
  return verifiedWhere(warehouse, state, false);
}

std::vector<WarehouseRow> enteredRows(WarehouseRows& warehouse, const EntryState& state) {
  return verifiedWhere(warehouse, state, true);
}

std::optional<EntryFields> entryFields(const std::vector<WarehouseRow>& rows) {
  EntryFields out{"[", "["};
  for (size_t i = 0; i < rows.size(); ++i) {
    std::optional<ItemMeta> meta = decodeItemMeta(rows[i].meta);
    if (!meta) return std::nullopt;
    meta->attach.reset();
    meta->id = rows[i].id;
    std::erase_if(meta->extraFields, [](const auto& f) { return f.first == "item_id"; });
    meta->extraFields.emplace_back("item_id", std::to_string(rows[i].item_id));
    const char* comma = i > 0 ? "," : "";
    out.collectionShort += comma + ("[" + std::to_string(rows[i].item_id) + "," + std::to_string(meta->durability) + "]");
    out.collection += comma + encodeItemMeta(*meta);
  }
  out.collectionShort += "]";
  out.collection += "]";
  return out;
}

}  // namespace vandrel::exhibitions
