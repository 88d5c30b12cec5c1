#pragma once
// What the warehouse reads from the dictionary and the documents database: the categories,
// the owned and total counts per category, the level rows, the trophies and a collection's
// items.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/db/sqlite.h"
#include "shell/services/item.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel::warehouse {

struct Category {
  int64_t id = 0;
  int64_t order = 0;
  std::string picture;
  std::string name_ru, name_en;
  const std::string& name(const std::string& lang) const { return lang == "ru" ? name_ru : name_en; }
};
// In ascending `order`.
std::vector<Category> readCategories(engine::db::Database& dict);

// Owned: distinct items stored in a category, rows that fail their hash included. Total: the
// dictionary's items of that category. Only ids 0 to 1000 count.
struct CategoryCounts {
  std::map<int64_t, int64_t> owned, total;
  int64_t ownedOf(int64_t c) const;
  int64_t totalOf(int64_t c) const;
};
CategoryCounts countCategories(WarehouseRows& rows, engine::db::Database& dict);

struct LevelRow {
  int64_t id = 0;
  std::string name_ru, name_en;
  int64_t cost = 0;
};
// Table "intuition" or "luck", in id order.
std::vector<LevelRow> readLevels(engine::db::Database& dict, const char* table);

// Trophy ids, highest first.
std::vector<int64_t> readTrophies(engine::db::Database& storage);

// A collection's items in ascending id.
std::vector<ItemRecord> readCollectionItems(engine::db::Database& dict, int64_t category);

}  // namespace vandrel::warehouse
