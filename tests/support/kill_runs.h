#pragma once
// The real game run headless on a documents folder, whole or killed by SIGKILL just before a
// chosen write into its documents database (through the preloaded write_kill library), and
// that database read back with the installation's own hashes: for the tests that kill an
// action at every write and start the game again on the same folder.
//
//   const int64_t writes = countWrites(docs, script);       // a whole run, counted
//   killAtWrite(copy, script, n);                            // the same run, killed before write n
//   Documents d(copy);  d.get("energy");  d.unverified();   // what stayed, and whether it verifies
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/db/sqlite.h"
#include "shell/services/setting_value.h"
#include "shell/services/settings_store.h"
#include "shell/services/warehouse_rows.h"

namespace testing_support {

// What a run talks to and which writes count: by default a server address where nothing
// answers, and the documents database's files; files may name more ("data.db,banners.db").
struct KillRunSetup {
  std::string server = "http://127.0.0.1:9";
  std::string files = "data.db";
};

// The program's arguments for a headless run of the script on docs, on a 1366 x 768 screen.
std::vector<std::string> killRunArgs(const std::string& docs, const std::string& script,
                                     const std::string& server = KillRunSetup{}.server);

// Runs the script to its end; the exit status.
int runToTheEnd(const std::string& docs, const std::string& script, const KillRunSetup& setup = {});
// Runs the script to its end and counts its writes into the files counted (-1 when the run
// failed).
int64_t countWrites(const std::string& docs, const std::string& script,
                    const KillRunSetup& setup = {});
// Runs the script and kills the game just before its write number n (from 1); true when the
// kill came there, false when the run ended first.
bool killAtWrite(const std::string& docs, const std::string& script, int64_t n,
                 const KillRunSetup& setup = {});

// Writes the script's lines into the file at path; the path.
std::string scriptAt(const std::string& path, const std::string& lines);

// A copy of a documents folder with everything in it.
void copyDocuments(const std::string& from, const std::string& to);

// The documents database of a folder, with the hashes of the installation that made it.
class Documents {
 public:
  explicit Documents(const std::string& docs);
  bool ok() const { return db_ != nullptr; }
  engine::db::Database& db() { return *db_; }
  vandrel::SettingValue get(const std::string& key) { return settings_->getSetting(key); }
  void set(const std::string& key, const vandrel::SettingValue& value) {
    settings_->setSetting(key, value);
  }
  vandrel::WarehouseRows& warehouse() { return *warehouse_; }
  const vandrel::Integrity& integrity() const { return *integrity_; }
  // Every settings and warehouse row whose hash does not verify, named.
  std::vector<std::string> unverified();

 private:
  vandrel::BuildSettings build_;
  std::unique_ptr<vandrel::Integrity> integrity_;
  std::unique_ptr<engine::db::Database> db_;
  std::unique_ptr<vandrel::SettingsStore> settings_;
  std::unique_ptr<vandrel::WarehouseRows> warehouse_;
};

}  // namespace testing_support
