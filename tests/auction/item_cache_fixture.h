#pragma once
// Item caches for the generator's tests: one filled from a handful of rows written for a rule,
// and one filled from the game's real dictionary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/db/sqlite.h"
#include "shell/services/databases.h"
#include "shell/services/item.h"

namespace vandrel::auction_test {

using engine::db::Database;

// A cache holding exactly these rows, filled the way start-up fills it.
inline std::unique_ptr<Database> fixtureCache(const std::vector<ItemRecord>& items) {
  auto dict = Database::openMemory("fixture dictionary").db;
  auto cache = Database::openMemory("item cache").db;
  EXPECT_TRUE(dict->exec(R"sql(
CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, w INTEGER, h INTEGER, center INTEGER,
  img TEXT, price INTEGER, can_contain_items INTEGER, has_value INTEGER,
  located_only_in_box INTEGER, item_amount INTEGER, reputation INTEGER, drop_rate INTEGER,
  "group" INTEGER, weight INTEGER, category INTEGER, quality INTEGER);
)sql"));
  auto insert = dict->prepare(
      "INSERT INTO items VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
      "?15, ?16, ?17)");
  for (const auto& i : items) {
    insert.bind(1, i.id).bind(2, i.name).bind(3, i.w).bind(4, i.h).bind(5, i.center);
    insert.bind(6, i.img).bind(7, i.price).bind(8, i.can_contain_items).bind(9, i.has_value);
    insert.bind(10, i.located_only_in_box).bind(11, i.item_amount).bind(12, i.reputation);
    insert.bind(13, i.drop_rate).bind(14, i.group).bind(15, i.weight).bind(16, i.category);
    insert.bind(17, i.quality);
    EXPECT_TRUE(insert.run()) << i.id;
    insert.reset();
  }
  EXPECT_TRUE(fillItemCache(*dict, *cache));
  return cache;
}

// The same row once in every class 1 to 5, ids from firstId up, so that every roll finds it.
inline std::vector<ItemRecord> inEveryClass(ItemRecord item, int64_t firstId) {
  std::vector<ItemRecord> rows;
  for (int64_t rate = 1; rate <= 5; ++rate) {
    item.id = firstId + rate - 1;
    item.name = "item " + std::to_string(item.id);
    item.img = "img" + std::to_string(item.id);
    item.drop_rate = rate;
    rows.push_back(item);
  }
  return rows;
}

inline std::vector<ItemRecord> joined(std::vector<ItemRecord> a, const std::vector<ItemRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::string realDictionaryPath() {
  return std::string(VANDREL_RESOURCES_DIR) + "/data.db";
}

}  // namespace vandrel::auction_test
