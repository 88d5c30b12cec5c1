/*
 * Checks the rules the game's content must keep in the built data.db, from column names and item
 * limits to the order of cities and levels. Each test gets its own read-only connection from the
 * fixture. All queries go through rows(), which returns text, while number() and columns() reduce
 * its result to one value or a set of names. Many checks count the rows that break a rule and
 * expect zero, and others beside them demand that certain kinds of row exist.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources_dir.h"

namespace {

// Read-only view of the built dictionary, with one-value and one-column queries.
class Dictionary : public ::testing::Test {
 protected:
  // A failed assertion here makes googletest skip the test body, so queries don't run on a
  // database that did not open. TearDown still runs and releases the handle.
  void SetUp() override {
    auto path = (content_test::resourcesDir() / "data.db").string();
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
  }
  void TearDown() override { sqlite3_close(db_); }

  // A statement that won't compile fails the test with SQLite's own message and returns no rows.
  // Values come back as text and NULL as an empty string, so comparisons elsewhere are between
  // strings unless converted.
  std::vector<std::vector<std::string>> rows(const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        auto text = sqlite3_column_text(stmt, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      out.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return out;
  }
  // Takes the first value of the first row, which must be a whole number, as count(*) gives. With
  // no row the result is -1, which can't pass for a count: it fails both "equals 0" and "greater
  // than 0".
  long long number(const std::string& sql) {
    auto r = rows(sql);
    return r.empty() || r[0].empty() ? -1 : std::stoll(r[0][0]);
  }
  std::set<std::string> columns(const std::string& table) {
    std::set<std::string> names;
    for (auto& row : rows("PRAGMA table_info(\"" + table + "\")")) names.insert(row[1]);
    return names;
  }

  sqlite3* db_ = nullptr;
};

TEST_F(Dictionary, TablesHoldTheColumnsTheGameReads) {
  const std::map<std::string, std::vector<std::string>> read = {
      {"items",
       {"id", "name", "w", "h", "center", "img", "price", "can_contain_items", "has_value", "located_only_in_box",
        "item_amount", "reputation", "drop_rate", "group", "weight", "category", "quality"}},
      {"cities",
       {"id", "name_ru", "name_en", "bg", "reputation", "special_reputation", "price", "silver_ratio",
        "golden_ratio", "energy", "online", "online1_players", "online2_players", "online3_players",
        "gamer_city_reputation", "unlock_price"}},
      {"ports", {"name_ru", "name_en"}},
      {"ports_galaxy", {"name_ru", "name_en"}},
      {"categories", {"id", "order", "picture", "name_ru", "name_en"}},
      {"luck", {"id", "luck", "cost", "name_ru", "name_en"}},
      {"intuition", {"id", "error", "cost", "name_ru", "name_en"}},
  };
  for (const auto& [table, wanted] : read) {
    auto have = columns(table);
    // Only missing columns are reported here; a table may have more than the game reads.
    for (const auto& column : wanted) EXPECT_TRUE(have.count(column)) << table << "." << column;
  }
  // The item cache copies the 17 columns one for one.
  EXPECT_EQ(columns("items").size(), 17u);
}

TEST_F(Dictionary, BoxesAndBoxOnlyItemsHoldAtLeastOne) {
  // These floors keep the zero counts below from passing merely because there are no boxes or
  // box-only items.
  EXPECT_GT(number("SELECT count(*) FROM items WHERE can_contain_items = 1"), 5);
  EXPECT_GT(number("SELECT count(*) FROM items WHERE located_only_in_box = 1"), 20);
  EXPECT_EQ(number("SELECT count(*) FROM items WHERE (can_contain_items = 1 OR located_only_in_box = 1) "
                   "AND item_amount < 1"),
            0);
  // A box inside a box would never be drawn: boxes stand on the grid.
  EXPECT_EQ(number("SELECT count(*) FROM items WHERE can_contain_items = 1 AND located_only_in_box = 1"), 0);
}

TEST_F(Dictionary, GridItemsFitTheThreeByFourGrid) {
  // Box-only items are left out because they never have to fit the grid; the Zarvell row below has
  // a width of 0.
  EXPECT_EQ(number("SELECT count(*) FROM items WHERE located_only_in_box = 0 "
                   "AND (w < 1 OR h < 1 OR w > 3 OR h > 4)"),
            0);
  // Each width and, below, each height must occur at least once. Combinations are not checked, so
  // there need not be an item of 3 by 4.
  for (int w = 1; w <= 3; ++w) {
    EXPECT_GT(number("SELECT count(*) FROM items WHERE located_only_in_box = 0 AND w = " + std::to_string(w)), 0)
        << "width " << w;
  }
  for (int h = 1; h <= 4; ++h) {
    EXPECT_GT(number("SELECT count(*) FROM items WHERE located_only_in_box = 0 AND h = " + std::to_string(h)), 0)
        << "height " << h;
  }
  EXPECT_GT(number("SELECT count(*) FROM items WHERE located_only_in_box = 0 AND center = 0"), 0);
}

TEST_F(Dictionary, ItemsCoverEveryClassAndFrame) {
  EXPECT_GE(number("SELECT count(*) FROM items"), 250);
  for (int rate = 1; rate <= 5; ++rate) {
    auto r = std::to_string(rate);
    // Every drop class needs items of both kinds, on the grid and in boxes, because
    // EveryLotCanDrawEveryClass looks for candidates of each kind separately.
    EXPECT_GT(number("SELECT count(*) FROM items WHERE located_only_in_box = 0 AND drop_rate = " + r), 0) << r;
    EXPECT_GT(number("SELECT count(*) FROM items WHERE located_only_in_box = 1 AND drop_rate = " + r), 0) << r;
  }
  // The loop proves that classes 1 to 5 occur; this proves that no other number does.
  EXPECT_EQ(number("SELECT count(*) FROM items WHERE drop_rate NOT BETWEEN 1 AND 5"), 0);
  for (int quality = 0; quality <= 4; ++quality) {
    // Qualities 0 to 4 must each occur, but others are allowed: the Zarvell row has 9.
    EXPECT_GT(number("SELECT count(*) FROM items WHERE quality = " + std::to_string(quality)), 0) << quality;
  }
  // The daily buyer asks for qualities 1, 2 and 3 among items that are not boxes.
  for (int quality = 1; quality <= 3; ++quality) {
    // More than 3 means at least four candidates for each quality.
    EXPECT_GT(number("SELECT count(*) FROM items WHERE can_contain_items = 0 AND quality = " +
                     std::to_string(quality)),
              3);
  }
  EXPECT_GT(number("SELECT count(*) FROM items WHERE has_value = 0"), 0);
  // The inner query gives one row for each picture name that is used twice or more, so zero means
  // no two items share a picture.
  EXPECT_EQ(number("SELECT count(*) FROM (SELECT img FROM items GROUP BY img HAVING count(*) > 1)"), 0);
}

TEST_F(Dictionary, StarterItemsAreAsNewPlayersGetThem) {
  // The order of the columns here is the order of the expected strings below, so the two change
  // together. The name "group" is quoted because it is an SQL keyword. Numbers are compared as
  // text, so a price stored as 10.0 would not match "10".
  auto chair = rows("SELECT name, img, w, h, center, price, has_value, can_contain_items, located_only_in_box, "
                    "item_amount, reputation, drop_rate, \"group\", weight, category, quality FROM items WHERE id = 500");
  ASSERT_EQ(chair.size(), 1u);
  EXPECT_EQ(chair[0], (std::vector<std::string>{"Стул 5", "stul5", "1", "1", "1", "10", "1", "0", "0", "1", "1", "2",
                                                "1", "4", "0", "1"}));
  auto zarvell = rows("SELECT name, img, w, h, center, price, has_value, can_contain_items, located_only_in_box, "
                      "item_amount, reputation, drop_rate, \"group\", weight, category, quality FROM items "
                      "WHERE id = 1085");
  ASSERT_EQ(zarvell.size(), 1u);
  EXPECT_EQ(zarvell[0], (std::vector<std::string>{"Zarvell", "zarvell", "0", "1", "1", "200", "1", "0", "1", "1",
                                                  "1", "3", "1", "1", "0", "9"}));
  // The second starter row shows the ink picture; some item must own it.
  EXPECT_EQ(number("SELECT count(*) FROM items WHERE img = 'chernila' AND located_only_in_box = 1"), 1);
}

TEST_F(Dictionary, CollectionsHoldFiveToTwelveItems) {
  // Id 0 has to exist because items may have category 0, as the starter chair does, and the check
  // at the end wants every category to be found. It is exempt from the size limits.
  EXPECT_EQ(number("SELECT count(*) FROM categories WHERE id = 0"), 1);
  // The left join keeps a collection without items, and counting i.id rather than rows makes it 0
  // instead of 1, so an empty collection fails the lower limit.
  auto sizes = rows("SELECT c.id, count(i.id) FROM categories c LEFT JOIN items i ON i.category = c.id "
                    "WHERE c.id > 0 GROUP BY c.id");
  EXPECT_GE(sizes.size(), 6u);
  for (const auto& row : sizes) {
    auto n = std::stoi(row[1]);
    EXPECT_GE(n, 5) << "collection " << row[0];
    EXPECT_LE(n, 12) << "collection " << row[0];
  }
  EXPECT_EQ(number("SELECT count(*) FROM items WHERE category NOT IN (SELECT id FROM categories)"), 0);
  EXPECT_EQ(number("SELECT count(*) FROM categories WHERE name_ru = '' OR name_en = '' OR picture = ''"), 0);
}

TEST_F(Dictionary, CitiesRiseFromPortToPort) {
  EXPECT_EQ(number("SELECT count(*) FROM cities"), 16);
  EXPECT_EQ(rows("SELECT name_en FROM cities WHERE id = 1")[0][0], "San Francisco");
  // Columns are used by position below: 0 is price and 5 is gamer_city_reputation. The sorting by
  // id is what makes neighbours in the result neighbouring cities. The sixteenth city takes no
  // part.
  auto cities = rows("SELECT price, silver_ratio, golden_ratio, energy, reputation, gamer_city_reputation "
                     "FROM cities WHERE id BETWEEN 1 AND 15 ORDER BY id");
  ASSERT_EQ(cities.size(), 15u);
  for (size_t i = 1; i < cities.size(); ++i) {
    // Price, energy and minimum reputation must grow with each city, while the two ratios and the
    // reputation may stay level but not drop.
    EXPECT_GT(std::stod(cities[i][0]), std::stod(cities[i - 1][0])) << "price of city " << i + 1;
    EXPECT_GE(std::stod(cities[i][1]), std::stod(cities[i - 1][1])) << "silver ratio of city " << i + 1;
    EXPECT_GE(std::stod(cities[i][2]), std::stod(cities[i - 1][2])) << "golden ratio of city " << i + 1;
    EXPECT_GT(std::stoi(cities[i][3]), std::stoi(cities[i - 1][3])) << "energy of city " << i + 1;
    EXPECT_GE(std::stoi(cities[i][4]), std::stoi(cities[i - 1][4])) << "reputation of city " << i + 1;
    EXPECT_GT(std::stoi(cities[i][5]), std::stoi(cities[i - 1][5])) << "minimum reputation of city " << i + 1;
  }
  auto online = number("SELECT count(*) FROM cities WHERE online > 0");
  EXPECT_GE(online, 2);
  EXPECT_LE(online, 3);
  // A city with online set needs at least two players in each of its three player columns; other
  // cities may hold anything there.
  EXPECT_EQ(number("SELECT count(*) FROM cities WHERE online > 0 AND "
                   "(online1_players < 2 OR online2_players < 2 OR online3_players < 2)"),
            0);
  // Together the two conditions demand 1 < silver_ratio < golden_ratio in every city.
  EXPECT_EQ(number("SELECT count(*) FROM cities WHERE silver_ratio <= 1 OR golden_ratio <= silver_ratio"), 0);
}

TEST_F(Dictionary, EveryLotCanDrawEveryClass) {
  // The generator asks, per cell, for one class among the items a city and kind admit;
  // a city with no candidate for a class would leave those rolls empty.
  auto cities = rows("SELECT id, reputation, special_reputation, price, silver_ratio, golden_ratio FROM cities");
  for (const auto& c : cities) {
    // The ratio raises the price limit: with a price of 100 and a silver ratio of 1.5 items up to
    // 150 are admitted, and "1" stands for the plain price. With 16 cities, 3 ratios, 5 classes
    // and 2 kinds this runs 480 queries.
    for (const auto& ratio : {std::string("1"), c[4], c[5]}) {
      for (int rate = 1; rate <= 5; ++rate) {
        for (int boxOnly = 0; boxOnly <= 1; ++boxOnly) {
          // An item is admitted if its reputation is at most the city's, or exactly the city's
          // special one. Values read from the database go into the statement as text, and SQLite
          // does the multiplication.
          auto sql = "SELECT count(*) FROM items WHERE drop_rate = " + std::to_string(rate) +
                     " AND (reputation <= " + c[1] + " OR reputation = " + c[2] + ") AND price <= " + c[3] + " * " +
                     ratio + " AND located_only_in_box = " + std::to_string(boxOnly);
          EXPECT_GT(number(sql), 0) << "city " << c[0] << " ratio " << ratio << " class " << rate << " box-only "
                                    << boxOnly;
        }
      }
    }
  }
}

TEST_F(Dictionary, EveryItemReputationIsAdmittedSomewhere) {
  // Looks from the item's side: an item whose reputation is above every city's and equals no
  // special one could not be drawn anywhere. Price plays no part here.
  EXPECT_EQ(number("SELECT count(*) FROM items i WHERE NOT EXISTS (SELECT 1 FROM cities c WHERE "
                   "i.reputation <= c.reputation OR i.reputation = c.special_reputation)"),
            0);
}

TEST_F(Dictionary, PortsAndLevelsAreNamedInBothLanguages) {
  for (const char* table : {"ports", "ports_galaxy"}) {
    EXPECT_GE(number(std::string("SELECT count(*) FROM ") + table), 20) << table;
  }
  for (const char* table : {"ports", "ports_galaxy", "cities", "luck", "intuition"}) {
    EXPECT_EQ(number(std::string("SELECT count(*) FROM ") + table + " WHERE name_ru = '' OR name_en = ''"), 0)
        << table;
  }
}

TEST_F(Dictionary, LevelIdsRunFromOneToTheirCount) {
  for (const char* table : {"luck", "intuition"}) {
    auto ids = rows(std::string("SELECT id FROM ") + table + " ORDER BY id");
    ASSERT_FALSE(ids.empty()) << table;
    // Row i must have id i + 1, so there are no gaps. The checks below depend on that, since they
    // join each level to id + 1 and would pass over a pair with a gap between.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i][0], std::to_string(i + 1)) << table;
  }
  // Higher levels help more and cost more.
  EXPECT_EQ(number("SELECT count(*) FROM luck a JOIN luck b ON b.id = a.id + 1 WHERE b.luck <= a.luck "
                   "OR b.cost <= a.cost"),
            0);
  // For intuition the column that has to grow is error. Equal values in neighbouring levels fail
  // just as smaller ones do.
  EXPECT_EQ(number("SELECT count(*) FROM intuition a JOIN intuition b ON b.id = a.id + 1 "
                   "WHERE b.error <= a.error OR b.cost <= a.cost"),
            0);
}

}  // namespace
