/*
 * Reads the warehouse's lists and counts, one query per list, and keeps nothing between calls. A
 * statement that cannot be prepared adds no rows, and any step without a row ends the loop, so
 * callers cannot tell a failure from an empty table.
 */
#include "warehouse/warehouse_data.h"

#include <set>

namespace vandrel::warehouse {

namespace {
constexpr int64_t kLastCategory = 1000;
bool counted(int64_t c) { return c >= 0 && c <= kLastCategory; }
}  // namespace

std::vector<Category> readCategories(engine::db::Database& dict) {
  std::vector<Category> out;
  // ORDER is an SQL keyword, so the column of that name has to stand in quotes.
  auto st = dict.prepare("SELECT id, \"order\", picture, name_ru, name_en FROM categories ORDER BY \"order\"");
  while (st.valid() && st.step() == engine::db::Statement::Step::Row)
    out.push_back({st.int64(0), st.int64(1), st.text(2), st.text(3), st.text(4)});
  return out;
}

// A category without an entry counts as 0, and the lookup adds none to the map.
int64_t CategoryCounts::ownedOf(int64_t c) const {
  auto it = owned.find(c);
  return it == owned.end() ? 0 : it->second;
}

int64_t CategoryCounts::totalOf(int64_t c) const {
  auto it = total.find(c);
  return it == total.end() ? 0 : it->second;
}

CategoryCounts countCategories(WarehouseRows& rows, engine::db::Database& dict) {
  CategoryCounts counts;
  // Sets count an item once however many rows hold it: rows with items 5, 5 and 9 give 2.
  std::map<int64_t, std::set<int64_t>> items;
  for (const WarehouseRow& r : rows.allRows())
    if (counted(r.category)) items[r.category].insert(r.item_id);
  for (const auto& [c, ids] : items) counts.owned[c] = static_cast<int64_t>(ids.size());
  auto st = dict.prepare("SELECT category, count(*) FROM items GROUP BY category");
  while (st.valid() && st.step() == engine::db::Statement::Step::Row)
    if (counted(st.int64(0))) counts.total[st.int64(0)] = st.int64(1);
  return counts;
}

std::vector<LevelRow> readLevels(engine::db::Database& dict, const char* table) {
  std::vector<LevelRow> out;
  // SQL cannot bind a table name as a parameter, so it is joined into the text and must be a fixed
  // name from the code.
  auto st = dict.prepare(std::string("SELECT id, name_ru, name_en, cost FROM ") + table + " ORDER BY id");
  while (st.valid() && st.step() == engine::db::Statement::Step::Row)
    out.push_back({st.int64(0), st.text(1), st.text(2), st.int64(3)});
  return out;
}

std::vector<int64_t> readTrophies(engine::db::Database& storage) {
  std::vector<int64_t> out;
  auto st = storage.prepare("SELECT id FROM trophies ORDER BY id DESC");
  while (st.valid() && st.step() == engine::db::Statement::Step::Row) out.push_back(st.int64(0));
  return out;
}

std::vector<ItemRecord> readCollectionItems(engine::db::Database& dict, int64_t category) {
  std::vector<ItemRecord> out;
  auto st = dict.prepare(std::string("SELECT ") + kItemRecordColumns + " FROM items WHERE category = ?1 ORDER BY id");
  if (!st.valid()) return out;
  st.bind(1, category);
  while (st.step() == engine::db::Statement::Step::Row) out.push_back(readItemRecord(st));
  return out;
}

}  // namespace vandrel::warehouse
