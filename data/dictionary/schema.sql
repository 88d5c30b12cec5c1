-- Read-only dictionary shipped with the game. The builder runs the files of this
-- folder in the order schema, cities, ports, categories, levels, items.
PRAGMA foreign_keys = OFF;

CREATE TABLE items (
  id INTEGER PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  w INTEGER NOT NULL,
  h INTEGER NOT NULL,
  center INTEGER NOT NULL DEFAULT 1,
  img TEXT NOT NULL,
  price INTEGER NOT NULL DEFAULT 0,
  can_contain_items INTEGER NOT NULL DEFAULT 0,
  has_value INTEGER NOT NULL DEFAULT 1,
  located_only_in_box INTEGER NOT NULL DEFAULT 0,
  item_amount INTEGER NOT NULL DEFAULT 0,
  reputation INTEGER NOT NULL DEFAULT 1,
  drop_rate INTEGER NOT NULL DEFAULT 1,
  "group" INTEGER NOT NULL DEFAULT 1,
  weight INTEGER NOT NULL DEFAULT 1,
  category INTEGER NOT NULL DEFAULT 0,
  quality INTEGER NOT NULL DEFAULT 1
);

-- One row per city: 1 to 15 stand on the world map, 16 is the galaxy city.
-- reputation: highest ordinary item class admitted; special_reputation: one more
-- class admitted; price: base price of the bronze kind; energy: cost of one entry.
CREATE TABLE cities (
  id INTEGER PRIMARY KEY NOT NULL,
  name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL,
  bg TEXT NOT NULL,
  reputation INTEGER NOT NULL,
  special_reputation INTEGER NOT NULL,
  price INTEGER NOT NULL,
  silver_ratio REAL NOT NULL,
  golden_ratio REAL NOT NULL,
  energy INTEGER NOT NULL,
  online INTEGER NOT NULL DEFAULT 0,
  online1_players INTEGER NOT NULL DEFAULT 0,
  online2_players INTEGER NOT NULL DEFAULT 0,
  online3_players INTEGER NOT NULL DEFAULT 0,
  gamer_city_reputation INTEGER NOT NULL DEFAULT 0,
  unlock_price INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE ports (
  id INTEGER PRIMARY KEY NOT NULL,
  name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL
);

CREATE TABLE ports_galaxy (
  id INTEGER PRIMARY KEY NOT NULL,
  name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL
);

-- id 0 is the general storage; every other row is a collection.
CREATE TABLE categories (
  id INTEGER PRIMARY KEY NOT NULL,
  "order" INTEGER NOT NULL,
  picture TEXT NOT NULL,
  name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL
);

-- Level tables: ids run 1 to the row count, so the highest id is the top level.
CREATE TABLE luck (
  id INTEGER PRIMARY KEY NOT NULL,
  luck INTEGER NOT NULL,
  cost INTEGER NOT NULL,
  name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL
);

CREATE TABLE intuition (
  id INTEGER PRIMARY KEY NOT NULL,
  error INTEGER NOT NULL,
  cost INTEGER NOT NULL,
  name_ru TEXT NOT NULL,
  name_en TEXT NOT NULL
);
