/*
 * Opens the dictionary, the documents database and the in-memory cache in that order, then copies
 * the dictionary's items into the cache. A failure at any of these steps returns nothing, and the
 * databases opened so far are released with the local struct. Creating the documents tables is a
 * separate call, createTables(), which needs the storage that open() has set.
 */
#include "shell/services/databases.h"

#include "engine/core/console.h"

namespace vandrel {
namespace {

// The SELECT and the INSERT share this list, so a value read from one position is written to the
// same column. "group" is quoted because it is an SQL keyword.
constexpr const char* kItemColumns =
    "id, name, w, h, center, img, price, can_contain_items, has_value, located_only_in_box, "
    "item_amount, reputation, drop_rate, \"group\", weight, category, quality";
// Has to equal the number of names above and of the placeholders ?1 to ?17 in the INSERT.
constexpr int kItemColumnCount = 17;

// IF NOT EXISTS leaves a table that is already there as it is, so a column added to this text does
// not reach an existing player's database.
constexpr const char* kDocumentTables = R"sql(
CREATE TABLE IF NOT EXISTS settings (id INTEGER PRIMARY KEY AUTOINCREMENT, var TEXT, text TEXT,
  "int" INTEGER, date TIMESTAMP, hash TEXT);
CREATE TABLE IF NOT EXISTS warehouse (id INTEGER PRIMARY KEY AUTOINCREMENT, meta TEXT, hash TEXT,
  category INTEGER, item_id INTEGER);
CREATE TABLE IF NOT EXISTS trophies (id INTEGER PRIMARY KEY, hash TEXT);
CREATE TABLE IF NOT EXISTS crusades (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  created INTEGER, type TEXT, userid INTEGER, troopers INTEGER, bounty INTEGER);
CREATE TABLE IF NOT EXISTS invitations (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  user_id INTEGER);
)sql";

// The defaults do not help the copy: the INSERT names every column, so a NULL price from the
// dictionary breaks NOT NULL and the row is refused instead of getting 0.
constexpr const char* kCacheTable = R"sql(
CREATE TABLE IF NOT EXISTS items (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  name TEXT NOT NULL, w INTEGER NOT NULL, h INTEGER NOT NULL, center INTEGER NOT NULL DEFAULT 1,
  img TEXT NOT NULL, price INTEGER NOT NULL DEFAULT 0,
  can_contain_items INTEGER NOT NULL DEFAULT 0, has_value INTEGER NOT NULL DEFAULT 1,
  located_only_in_box INTEGER NOT NULL DEFAULT 0, item_amount INTEGER NOT NULL DEFAULT 0,
  reputation INTEGER NOT NULL DEFAULT 1, drop_rate INTEGER NOT NULL DEFAULT 1,
  "group" INTEGER NOT NULL DEFAULT 1, weight INTEGER NOT NULL DEFAULT 1,
  category INTEGER NOT NULL DEFAULT 0, quality INTEGER NOT NULL DEFAULT 1);
)sql";

void cannotOpen(const std::string& path, const std::string& why) {
  engine::consoleLine("cannot open database " + path + ": " + why);
}

}  // namespace

std::optional<Databases> Databases::open(const std::string& documentsPath,
                                         const std::string& dictionaryPath) {
  using engine::db::Database;
  Databases dbs;
  auto dict = Database::open(dictionaryPath, Database::Mode::ReadOnly);
  if (!dict.db) {
    cannotOpen(dictionaryPath, dict.error);
    return std::nullopt;
  }
  dbs.dictionary = std::move(dict.db);
  auto storage = Database::open(documentsPath, Database::Mode::ReadWriteCreate);
  if (!storage.db) {
    cannotOpen(documentsPath, storage.error);
    return std::nullopt;
  }
  dbs.storage = std::move(storage.db);
  // A write then costs the main thread microseconds instead of a disk sync.
  dbs.storage->useWriteAheadLog();
  auto cache = Database::openMemory("item cache");
  if (!cache.db) {
    cannotOpen("item cache", cache.error);
    return std::nullopt;
  }
  dbs.itemCache = std::move(cache.db);
  if (!fillItemCache(*dbs.dictionary, *dbs.itemCache)) {
    cannotOpen(dictionaryPath, "its items cannot be read (" + dbs.dictionary->errorText() + ")");
    return std::nullopt;
  }
  return dbs;
}

bool Databases::createTables() {
  return storage->exec(kDocumentTables);
}

// The cache must not have an `items` table yet, since the CREATE has IF NOT EXISTS and rows
// already there would collide on id.
bool fillItemCache(engine::db::Database& dictionary, engine::db::Database& cache) {
  if (!cache.exec(kCacheTable)) return false;
  // Quiet: a dictionary without items is reported once, by whoever opened it.
  auto read = dictionary.prepare(std::string("SELECT ") + kItemColumns + " FROM items", false);
  auto write = cache.prepare(std::string("INSERT INTO items (") + kItemColumns +
                             ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                             "?14, ?15, ?16, ?17)");
  if (!read.valid() || !write.valid()) return false;
  // One transaction around the whole copy spares a separate one for each row.
  cache.exec("BEGIN");
  auto step = engine::db::Statement::Step::Done;
  while ((step = read.step()) == engine::db::Statement::Step::Row) {
    // Columns count from 0 and parameters from 1, so price, column 6, goes to ?7. Bound values
    // outlast a reset, so every parameter is set anew for each row, nulls included.
    for (int c = 0; c < kItemColumnCount; ++c) {
      // Values go across with their own types; names with quotes copy unchanged.
      if (read.isNull(c))
        write.bindNull(c + 1);
      else if (read.isInteger(c))
        write.bind(c + 1, read.int64(c));
      else if (read.isFloat(c))
        write.bind(c + 1, read.number(c));
      else
        write.bind(c + 1, read.text(c));
    }
    // A row the cache refuses (a damaged dictionary row) is reported and left out; the
    // other items still copy.
    write.run();
    // The statement has to be reset before it can take the next row's values, also after a refused
    // row.
    write.reset();
  }
  cache.exec("COMMIT");
  // The loop ends on Done or on a read error, and only Done counts as success. An empty `items`
  // table therefore succeeds, while a copy cut short is committed but reported as false, which
  // makes open() give nothing.
  return step == engine::db::Statement::Step::Done;
}

}  // namespace vandrel
