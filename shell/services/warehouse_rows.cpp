/*
 * Reads and writes the warehouse rows through seven statements prepared once by the constructor
 * and reset after each use, so that they can be bound again. Each write hashes exactly the text it
 * stores, which is what lets verifies recompute the same hash later. The general reads first ask
 * the holder for its ids and drop those rows, while removeHeld and rowsHeld work past that filter
 * on the holder's behalf.
 */
#include "shell/services/warehouse_rows.h"

#include <algorithm>
#include <string>

#include "engine/core/console.h"

namespace vandrel {

namespace {

// A damaged row may hold other types; text() and int64() read them as SQLite converts.
WarehouseRow rowAt(engine::db::Statement& st) {
  // Columns are taken by position, so the three SELECTs whose rows end here must keep the order
  // id, meta, hash, category, item_id.
  return {st.int64(0), st.text(1), st.text(2), st.int64(3), st.int64(4)};
}

}  // namespace

WarehouseRows::WarehouseRows(engine::db::Database& storage, const Integrity& integrity)
    : integrity_(integrity),
      db_(storage),
      insert_(storage.prepare(
          "INSERT INTO warehouse (meta, hash, category, item_id) VALUES (?1, ?2, ?3, ?4)")),
      byCategory_(storage.prepare(
          "SELECT id, meta, hash, category, item_id FROM warehouse WHERE category = ?1 ORDER BY id")),
      all_(storage.prepare("SELECT id, meta, hash, category, item_id FROM warehouse ORDER BY id")),
      byId_(
          storage.prepare("SELECT id, meta, hash, category, item_id FROM warehouse WHERE id = ?1")),
      byItem_(storage.prepare("SELECT id FROM warehouse WHERE item_id = ?1 ORDER BY id")),
      rewrite_(storage.prepare("UPDATE warehouse SET meta = ?1, hash = ?2 WHERE id = ?3")),
      remove_(storage.prepare("DELETE FROM warehouse WHERE id = ?1")) {}

std::optional<int64_t> WarehouseRows::insert(ItemMeta meta) {
  // meta is a by-value copy, so clearing the link leaves the caller's item as it was.
  meta.objectLink = 0;
  return insertText(encodeItemMeta(meta), meta.category, meta.id);
}

std::optional<int64_t> WarehouseRows::insertText(const std::string& meta, int64_t category, int64_t itemId) {
  insert_.bind(1, meta).bind(2, integrity_.warehouseHash(meta)).bind(3, category).bind(4, itemId);
  const bool ok = insert_.run();
  // Reset before the result is examined, so a failed insert leaves the statement ready too.
  insert_.reset();
  if (!ok) return std::nullopt;
  // SQLite keeps this id per connection and the next insert replaces it, so nothing may be
  // inserted in between.
  return db_.lastInsertRowId();
}

bool WarehouseRows::verifies(std::string_view meta, std::string_view hash) const {
  return integrity_.warehouseHash(meta) == hash;
}

// With no holder set, no row counts as held.
std::vector<int64_t> WarehouseRows::held() const { return held_ ? held_() : std::vector<int64_t>{}; }

bool WarehouseRows::isHeld(int64_t id) const {
  const std::vector<int64_t> ids = held();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<WarehouseRow> WarehouseRows::collect(engine::db::Statement& st) {
  // Asked before the step, so no other statement runs in the middle of this one.
  const std::vector<int64_t> left = held();
  std::vector<WarehouseRow> rows;
  while (st.step() == engine::db::Statement::Step::Row) {
    if (std::find(left.begin(), left.end(), st.int64(0)) != left.end()) continue;
    rows.push_back(rowAt(st));
  }
  st.reset();
  return rows;
}

std::vector<WarehouseRow> WarehouseRows::rowsOf(int64_t category) {
  byCategory_.bind(1, category);
  return collect(byCategory_);
}

std::vector<WarehouseRow> WarehouseRows::allRows() { return collect(all_); }

int64_t WarehouseRows::countVerified(int64_t category) {
  int64_t n = 0;
  // Built on rowsOf, so held rows are missing from the count even when their hash matches.
  for (const WarehouseRow& r : rowsOf(category)) n += verifies(r) ? 1 : 0;
  return n;
}

std::optional<int64_t> WarehouseRows::firstRowOf(int64_t itemId) {
  const std::vector<int64_t> left = held();
  std::optional<int64_t> first;
  byItem_.bind(1, itemId);
  // Ends at the first row that is not held: with ids 4, 7 and 9 and 4 held, the answer is 7.
  while (!first && byItem_.step() == engine::db::Statement::Step::Row)
    if (std::find(left.begin(), left.end(), byItem_.int64(0)) == left.end()) first = byItem_.int64(0);
  // The loop usually stops with the statement still on a row; the reset ends that read.
  byItem_.reset();
  return first;
}

bool WarehouseRows::rewrite(int64_t id, const ItemMeta& meta) {
  const std::string row = "warehouse: row " + std::to_string(id);
  if (isHeld(id)) {
    engine::consoleLine(row + " waits on an exchange's answer; it is not rewritten");
    return false;
  }
  const std::string text = encodeItemMeta(meta);
  rewrite_.bind(1, text).bind(2, integrity_.warehouseHash(text)).bind(3, id);
  const bool ok = rewrite_.run();
  // changes() tells of the latest write on the connection, so it has to be read before another one
  // runs.
  rewrite_.reset();
  // A failed statement is reported by the database; a row gone meanwhile is not.
  if (ok && db_.changes() == 0) {
    engine::consoleLine(row + " is gone; it is not rewritten");
    return false;
  }
  return ok;
}

// The held check comes first and stops the delete. Unlike rewrite, success here does not show that
// a row was there.
bool WarehouseRows::remove(int64_t id) { return !isHeld(id) && removeHeld(id); }

bool WarehouseRows::removeHeld(int64_t id) {
  remove_.bind(1, id);
  const bool ok = remove_.run();
  remove_.reset();
  return ok;
}

std::vector<WarehouseRow> WarehouseRows::rowsHeld() {
  std::vector<WarehouseRow> rows;
  for (int64_t id : held()) {
    byId_.bind(1, id);
    if (byId_.step() == engine::db::Statement::Step::Row) rows.push_back(rowAt(byId_));
    // The same statement serves every id, so it is reset on each turn, row or no row.
    byId_.reset();
  }
  return rows;
}

}  // namespace vandrel
