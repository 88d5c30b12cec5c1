/*
 * Gives tests a dictionary file with known contents, built by plain SQL in one call that reports
 * success as a bool.
 */
#pragma once
// A small dictionary database on disk: three items, three luck levels, two intuition levels.
#include <string>

#include "engine/db/sqlite.h"

namespace vandrel::testing_shell {

// Expects a path without these tables: CREATE TABLE fails on a second call for the same file, and
// the result is false. With withLevels false, luck and intuition exist but stay empty.
inline bool writeDictionary(const std::string& path, bool withLevels = true) {
  auto opened = engine::db::Database::open(path, engine::db::Database::Mode::ReadWriteCreate);
  if (!opened.db) return false;
  auto& db = *opened.db;
  // The ids are inserted out of order, and two names carry quote marks; the doubled apostrophe is
  // SQL's escape and stores a single one.
  bool ok = db.exec(R"sql(
CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, w INTEGER, h INTEGER, center INTEGER,
  img TEXT, price INTEGER, can_contain_items INTEGER, has_value INTEGER,
  located_only_in_box INTEGER, item_amount INTEGER, reputation INTEGER, drop_rate INTEGER,
  "group" INTEGER, weight INTEGER, category INTEGER, quality INTEGER);
INSERT INTO items VALUES (500, 'Стул 5', 1, 1, 1, 'stul5', 10, 0, 1, 0, 1, 1, 2, 1, 4, 0, 1);
INSERT INTO items VALUES (7, 'Box "big"', 2, 2, 0, 'box', 50, 1, 1, 0, 5, 2, 3, 1, 10, 0, 2);
INSERT INTO items VALUES (1085, 'Zarvell''s lamp', 0, 1, 1, 'zarvell', 200, 0, 1, 1, 1, 1, 3, 1, 1, 3, 9);
CREATE TABLE luck (id INTEGER PRIMARY KEY, luck INTEGER, cost INTEGER, name_ru TEXT, name_en TEXT);
CREATE TABLE intuition (id INTEGER PRIMARY KEY, error INTEGER, cost INTEGER, name_ru TEXT, name_en TEXT);
)sql");
  if (ok && withLevels)
    ok = db.exec(R"sql(
INSERT INTO luck VALUES (1, 0, 0, 'а', 'a'), (2, 1, 10, 'б', 'b'), (3, 2, 20, 'в', 'c');
INSERT INTO intuition VALUES (1, 30, 0, 'а', 'a'), (2, 20, 10, 'б', 'b');
)sql");
  return ok;
}

}  // namespace vandrel::testing_shell
