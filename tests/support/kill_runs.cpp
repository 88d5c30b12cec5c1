/*
 * Runs the game as a child process with a preloaded library that is steered through environment
 * variables, then opens the documents folder it left behind. Preload sets those variables before
 * each child is spawned and must live until the child has started. countWrites() gives the range
 * of write numbers for killAtWrite(), and Documents recomputes the hashes of the rows that stayed.
 */
#include "support/kill_runs.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/json/number_text.h"
#include "support/server_process.h"

namespace testing_support {

namespace {

constexpr auto kRunBound = std::chrono::seconds(60);

// The preload and its settings for the children spawned while it lives.
class Preload {
 public:
  // These variables belong to the whole test process, so two Preload objects must not overlap. An
  // empty countFile or a killAt of 0 leaves its variable unset, which asks for no count or no
  // kill.
  Preload(const std::string& countFile, int64_t killAt, const std::string& files) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("VANDREL_WRITE_FILES", files.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LD_PRELOAD", VANDREL_WRITE_KILL_LIB, 1);
    if (!countFile.empty()) setenv("VANDREL_WRITE_COUNT_FILE", countFile.c_str(), 1);
    if (killAt > 0) setenv("VANDREL_KILL_AT_WRITE", std::to_string(killAt).c_str(), 1);
    // A sanitizer build would refuse a library loaded before its own runtime.
    const char* asan = getenv("ASAN_OPTIONS");
    // The earlier value is kept for the destructor, and hadAsan_ tells an empty value from an
    // unset one. With "detect_leaks=0" before, the child gets
    // "detect_leaks=0:verify_asan_link_order=0".
    asanBefore_ = asan ? asan : "";
    hadAsan_ = asan != nullptr;
    setenv("ASAN_OPTIONS",
           (asanBefore_ + (asanBefore_.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(),
           1);
  }
  ~Preload() {
    unsetenv("LD_PRELOAD");
    unsetenv("VANDREL_WRITE_COUNT_FILE");
    unsetenv("VANDREL_KILL_AT_WRITE");
    unsetenv("VANDREL_WRITE_FILES");
    if (hadAsan_)
      setenv("ASAN_OPTIONS", asanBefore_.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
  }

 private:
  std::string asanBefore_;
  bool hadAsan_ = false;
};

}  // namespace

std::vector<std::string> killRunArgs(const std::string& docs, const std::string& script,
                                     const std::string& server) {
  return {"--headless", "--docs", docs,       "--server", server,     "--platform", "Linux",
          "--lang",     "en",     "--screen", "1366x768", "--script", script};
}

int runToTheEnd(const std::string& docs, const std::string& script, const KillRunSetup& setup) {
  Preload preload("", 0, setup.files);
  ChildProcess game(VANDREL_GAME_EXE, killRunArgs(docs, script, setup.server));
  const int status = game.finish(0, kRunBound);
  // What the game said, for the test's log: a script line that failed names itself.
  if (status != 0)
    std::cerr << "the game ended with " << status << ":\n" << game.out() << game.err() << '\n';
  return status;
}

int64_t countWrites(const std::string& docs, const std::string& script, const KillRunSetup& setup) {
  // The name is the folder's with a suffix, as in "/tmp/a.writes" for "/tmp/a", so the count lies
  // beside the documents and copyDocuments() does not pick it up.
  const std::string countFile = docs + ".writes";
  {
    Preload preload(countFile, 0, setup.files);
    ChildProcess game(VANDREL_GAME_EXE, killRunArgs(docs, script, setup.server));
    if (game.finish(0, kRunBound) != 0) return -1;
  }
  // Stays 0 when there is no count file to read.
  int64_t n = 0;
  std::ifstream(countFile) >> n;
  std::filesystem::remove(countFile);
  return n;
}

// n has to be at least 1: with 0 no kill is requested, the run goes to its end and the answer is
// false.
bool killAtWrite(const std::string& docs, const std::string& script, int64_t n,
                 const KillRunSetup& setup) {
  Preload preload("", n, setup.files);
  ChildProcess game(VANDREL_GAME_EXE, killRunArgs(docs, script, setup.server));
  // A death by SIGKILL is matched as 128 + 9 = 137; a run that finished or failed by itself gives
  // another status, so the result is false.
  return game.finish(0, kRunBound) == 128 + SIGKILL;
}

std::string scriptAt(const std::string& path, const std::string& lines) {
  // The temporary stream closes at the end of this statement, so the lines are in the file before
  // a child opens it.
  std::ofstream(path) << lines;
  return path;
}

void copyDocuments(const std::string& from, const std::string& to) {
  // Clearing the target first keeps files of an earlier killed run from mixing with the new copy.
  std::filesystem::remove_all(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

Documents::Documents(const std::string& docs) {
  std::string id;
  std::ifstream(docs + "/device-id") >> id;
  // The hashes depend on the platform name and the device id, so "Linux" here has to match the
  // --platform value in killRunArgs().
  integrity_ = std::make_unique<vandrel::Integrity>(build_, "Linux",
                                                    vandrel::deriveDeviceId(build_, "Linux", id));
  db_ =
      engine::db::Database::open(docs + "/data.db", engine::db::Database::Mode::ReadWriteCreate).db;
  if (!db_) return;
  // Both stores are built on db_ and integrity_, which are declared before them and so are
  // destroyed after them. When the database did not open they stay null, so check ok() before
  // using the other methods.
  settings_ = std::make_unique<vandrel::SettingsStore>(*db_, *integrity_);
  warehouse_ = std::make_unique<vandrel::WarehouseRows>(*db_, *integrity_);
}

std::vector<std::string> Documents::unverified() {
  std::vector<std::string> bad;
  auto settings = db_->prepare("SELECT var, text, \"int\", hash FROM settings");
  while (settings.step() == engine::db::Statement::Step::Row) {
    const std::string key = settings.text(0);
    // A setting is held either as a number or as text: a non-null int column is turned into its
    // text form for hashing, otherwise the text column is used.
    const std::string value =
        settings.isNull(2) ? settings.text(1) : engine::numberText(settings.number(2));
    // A mismatch is reported by key, for example "setting energy".
    if (settings_->settingHash(key, value) != settings.text(3)) bad.push_back("setting " + key);
  }
  for (const vandrel::WarehouseRow& row : warehouse_->allRows())
    if (!warehouse_->verifies(row)) bad.push_back("warehouse row " + std::to_string(row.id));
  return bad;
}

}  // namespace testing_support
