#pragma once
// Which warehouse rows an entry is made of and how they are sent: the picker's candidates,
// the chosen rows read again at the submit, and the two JSON fields of the entry. Rows go
// category descending, then id descending, whatever slot holds them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/services/warehouse_rows.h"

namespace vandrel::exhibitions {

inline constexpr int kSlots = 4;

// The take-part popup's four slots; 0 is an empty slot.
struct EntryState {
  std::array<int64_t, kSlots> rowIds{};
  std::array<int64_t, kSlots> itemIds{};
  bool submitting = false;

  bool full() const;
  bool holds(int64_t rowId) const;
  void clear() { *this = EntryState{}; }
};

// Category descending, then id descending.
void sortForEntry(std::vector<WarehouseRow>& rows);

// Every verified row that no slot holds, in entry order.
std::vector<WarehouseRow> pickerRows(WarehouseRows& warehouse, const EntryState& state);
// The verified rows the slots hold, in entry order.
std::vector<WarehouseRow> enteredRows(WarehouseRows& warehouse, const EntryState& state);

struct EntryFields {
  std::string collectionShort;  // [[item_id, durability], ...]
  std::string collection;       // [record, ...]
};
// The entry item record of each row is its stored meta without `attach`, with `id` set to
// the row's id and `item_id` to its item_id column. Nothing when a meta does not decode.
std::optional<EntryFields> entryFields(const std::vector<WarehouseRow>& rows);

}  // namespace vandrel::exhibitions
