/*
 * Each instance opens its own empty settings table, so tests share no rows, and gives the store an
 * Integrity tied to platform and "device-1".
 */
#pragma once
// A settings store on an in-memory documents database with the game's tables.
#include <memory>
#include <optional>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "shell/services/settings_store.h"

namespace vandrel::testing_shell {

struct MemorySettings {
  explicit MemorySettings(std::string platform = "Android")
      : integrity(build, std::move(platform), "device-1") {
    db = engine::db::Database::openMemory("documents").db;
    db->exec(
        "CREATE TABLE settings (id INTEGER PRIMARY KEY AUTOINCREMENT, var TEXT, text TEXT, "
        "\"int\" INTEGER, date TIMESTAMP, hash TEXT)");
    store.emplace(*db, integrity);
  }
  // The order matters: integrity is built from build, and store, destroyed first, refers to db and
  // integrity.
  BuildSettings build;
  Integrity integrity;
  std::unique_ptr<engine::db::Database> db;
  std::optional<SettingsStore> store;
};

}  // namespace vandrel::testing_shell
