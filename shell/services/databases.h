#pragma once
// The game's three databases: the player's documents database, the read-only dictionary
// shipped with the game, and an in-memory copy of the dictionary's items.
#include <memory>
#include <optional>
#include <string>

#include "engine/db/sqlite.h"

namespace vandrel {

struct Databases {
  std::unique_ptr<engine::db::Database> storage;     // documents "data.db", writable
  std::unique_ptr<engine::db::Database> dictionary;  // resources "data.db", read only
  std::unique_ptr<engine::db::Database> itemCache;   // in memory: table `items`

  // Opens all three (the documents in write-ahead-log mode with normal sync) and fills the
  // item cache. On failure prints one line naming the file and the reason and gives nothing.
  // The dictionary is checked before the documents file is touched, so a broken installation
  // leaves no empty documents database behind.
  static std::optional<Databases> open(const std::string& documentsPath,
                                       const std::string& dictionaryPath);

  // Creates the five tables of the documents database where missing.
  bool createTables();
};

// Copies every row of the dictionary's `items` into the cache's `items` (created here).
bool fillItemCache(engine::db::Database& dictionary, engine::db::Database& cache);

}  // namespace vandrel
