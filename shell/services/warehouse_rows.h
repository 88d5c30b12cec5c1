#pragma once
// Rows of table `warehouse`: one owned item each, its meta as JSON text and a hash that binds
// the text to this installation. Every screen that reads, stores, rewrites or removes an owned
// item goes through here, so the hash rule lives in one place.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "shell/services/item.h"

namespace vandrel {

struct WarehouseRow {
  int64_t id = 0;
  std::string meta;
  std::string hash;
  int64_t category = 0;
  int64_t item_id = 0;
};

class WarehouseRows {
 public:
  WarehouseRows(engine::db::Database& storage, const Integrity& integrity);

  // Rows an exchange still waits on (an exhibition entry sent, its answer not known yet): no
  // read below sees them, rewrite and remove leave them, and only removeHeld takes them out,
  // so nothing else sells, stores or counts them meanwhile. Asked at every read, so it follows
  // its owner's writes, kept or rolled back.
  using HeldRows = std::function<std::vector<int64_t>()>;
  void holdBy(HeldRows held) { held_ = std::move(held); }

  // Stores the item (with `objectLink` 0) in its category; the new row's id, or nothing when
  // the insert failed (already reported).
  std::optional<int64_t> insert(ItemMeta meta);
  // Stores a meta text as it stands (an exhibition's prize record), hashed like every row.
  std::optional<int64_t> insertText(const std::string& meta, int64_t category, int64_t itemId);
  // Whether a row's hash matches its meta text.
  bool verifies(std::string_view meta, std::string_view hash) const;
  bool verifies(const WarehouseRow& row) const { return verifies(row.meta, row.hash); }

  // Every row of a category in ascending id, verified or not; empty when the read failed.
  std::vector<WarehouseRow> rowsOf(int64_t category);
  // Every row of every category in ascending id.
  std::vector<WarehouseRow> allRows();
  // Rows of a category whose hash verifies.
  int64_t countVerified(int64_t category);
  // The first row of an item in the table's own order, whatever its category, condition or hash.
  std::optional<int64_t> firstRowOf(int64_t itemId);
  // Replaces a row's meta with the item's JSON text and a new hash; false when nothing was
  // written (the console says why).
  bool rewrite(int64_t id, const ItemMeta& meta);
  // False when the row could not be removed, or is held.
  bool remove(int64_t id);
  // For the holder itself: the held row it waited on goes.
  bool removeHeld(int64_t id);
  // For the holder itself: the held rows as stored, in the order held; a row gone is left out.
  std::vector<WarehouseRow> rowsHeld();

 private:
  std::vector<WarehouseRow> collect(engine::db::Statement& st);
  std::vector<int64_t> held() const;
  bool isHeld(int64_t id) const;

  const Integrity& integrity_;
  engine::db::Database& db_;
  engine::db::Statement insert_, byCategory_, all_, byId_, byItem_, rewrite_, remove_;
  HeldRows held_;
};

}  // namespace vandrel
