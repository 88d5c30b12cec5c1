#include "shell/services/warehouse_rows.h"

namespace vandrel {

WarehouseRows::WarehouseRows(engine::db::Database& storage, const Integrity& integrity)
    : integrity_(integrity),
      db_(storage),
      insert_(storage.prepare(
          "INSERT INTO warehouse (meta, hash, category, item_id) VALUES (?1, ?2, ?3, ?4)")) {}

std::optional<int64_t> WarehouseRows::insert(ItemMeta meta) {
  meta.objectLink = 0;
  const std::string text = encodeItemMeta(meta);
  insert_.bind(1, text)
      .bind(2, integrity_.warehouseHash(text))
      .bind(3, meta.category)
      .bind(4, meta.id);
  const bool ok = insert_.run();
  insert_.reset();
  if (!ok) return std::nullopt;
  return db_.lastInsertRowId();
}

bool WarehouseRows::verifies(std::string_view meta, std::string_view hash) const {
  return integrity_.warehouseHash(meta) == hash;
}

}  // namespace vandrel
