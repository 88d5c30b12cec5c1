#pragma once
// Rows of table `warehouse`: one owned item each, its meta as JSON text and a hash that binds
// the text to this installation.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "shell/services/item.h"

namespace vandrel {

class WarehouseRows {
 public:
  WarehouseRows(engine::db::Database& storage, const Integrity& integrity);

  // Stores the item (with `objectLink` 0) in its category; the new row's id, or nothing when
  // the insert failed (already reported).
  std::optional<int64_t> insert(ItemMeta meta);
  // Whether a row's hash matches its meta text.
  bool verifies(std::string_view meta, std::string_view hash) const;

 private:
  const Integrity& integrity_;
  engine::db::Database& db_;
  engine::db::Statement insert_;
};

}  // namespace vandrel
