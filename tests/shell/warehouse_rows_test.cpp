/*
 * Checks that warehouse rows are stored with a hash over their item data and stay consistent when
 * rewritten, removed or altered. Each test uses its own in-memory table, inserts items through the
 * rows object and reads them back by category.
 */
#include "shell/services/warehouse_rows.h"

#include <gtest/gtest.h>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/db/sqlite.h"

namespace vandrel {
namespace {

struct MemoryWarehouse {
  MemoryWarehouse() : integrity(build, "Android", "device-1") {
    db = engine::db::Database::openMemory("documents").db;
    db->exec(
        "CREATE TABLE warehouse (id INTEGER PRIMARY KEY AUTOINCREMENT, meta TEXT, hash TEXT, "
        "category INTEGER, item_id INTEGER)");
    rows.emplace(*db, integrity);
  }
  BuildSettings build;
  Integrity integrity;
  // Declared before rows, which works on this database and must be destroyed first.
  std::unique_ptr<engine::db::Database> db;
  std::optional<WarehouseRows> rows;
};

ItemMeta item(int64_t id, int64_t category, int64_t durability) {
  ItemMeta m;
  m.id = id;
  m.category = category;
  m.durability = durability;
  m.price = 10;
  return m;
}

TEST(WarehouseRows, RewriteKeepsTheRowVerifiableAndRemoveTakesOnlyThatRow) {
  MemoryWarehouse w;
  // The next two items differ only in durability, so the row id alone tells them apart.
  const int64_t a = *w.rows->insert(item(5, 0, 4));
  const int64_t b = *w.rows->insert(item(5, 0, 7));
  *w.rows->insert(item(9, 3, 2));

  ItemMeta repaired = item(5, 0, 10);
  repaired.dbId = a;
  ASSERT_TRUE(w.rows->rewrite(a, repaired));
  auto general = w.rows->rowsOf(0);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_EQ(general[0].id, a);
  EXPECT_TRUE(w.rows->verifies(general[0]));
  EXPECT_EQ(decodeItemMeta(general[0].meta)->durability, 10);
  EXPECT_EQ(general[0].item_id, 5);

  ASSERT_TRUE(w.rows->remove(a));
  general = w.rows->rowsOf(0);
  ASSERT_EQ(general.size(), 1u);
  EXPECT_EQ(general[0].id, b);
  // Three rows were inserted and one removed; the item of category 3 is untouched.
  EXPECT_EQ(w.rows->allRows().size(), 2u);
}

TEST(WarehouseRows, ATamperedMetaNoLongerVerifiesAndIsNotCounted) {
  MemoryWarehouse w;
  const int64_t a = *w.rows->insert(item(5, 0, 4));
  *w.rows->insert(item(6, 0, 4));
  EXPECT_EQ(w.rows->countVerified(0), 2);
  // Edits the item text and leaves the old hash. The pattern must match the stored JSON exactly,
  // without spaces; otherwise nothing is replaced and the row would still verify.
  w.db->exec("UPDATE warehouse SET meta = replace(meta, '\"durability\":4', '\"durability\":10') WHERE id = " +
             std::to_string(a));
  EXPECT_FALSE(w.rows->verifies(w.rows->rowsOf(0)[0]));
  EXPECT_EQ(w.rows->countVerified(0), 1);
}

}  // namespace
}  // namespace vandrel
