#pragma once
// The player's named values, one row per key in table `settings`, each bound to this
// installation by its integrity hash. No cache: every call goes to the database, through
// statements prepared once.
#include <string>
#include <string_view>

#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "shell/services/setting_value.h"

namespace vandrel {

class SettingsStore {
 public:
  // The database must already hold table `settings`; both must outlive the store.
  SettingsStore(engine::db::Database& db, const Integrity& integrity);

  // The stored value, or the number 0 when the key has no row or its row does not verify.
  SettingValue getSetting(std::string_view key);
  // Stores the value under the key with a fresh hash (text column for a text, `int` otherwise).
  void setSetting(std::string_view key, const SettingValue& value);
  // Deletes the key's rows, so it reads 0 again: for a record kept only while it is needed.
  void removeSetting(std::string_view key);

  // The hash a setting row carries for this value: the value, the key and the value again.
  std::string settingHash(std::string_view key, std::string_view valueText) const;

 private:
  const Integrity& integrity_;
  engine::db::Statement select_;
  engine::db::Statement count_;
  engine::db::Statement insertInt_;
  engine::db::Statement insertText_;
  engine::db::Statement updateInt_;
  engine::db::Statement updateText_;
  engine::db::Statement remove_;
};

}  // namespace vandrel
