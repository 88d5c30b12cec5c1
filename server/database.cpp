#include "server/database.h"

#include "server/log.h"

namespace vandrel::server {

std::unique_ptr<Database> Database::open(const std::string& path, Log& log, std::string& error) {
  // Nothing here reads SQLite's memory figures, and keeping them takes a global mutex on every
  // allocation. Only possible before SQLite's first use in the process; refused quietly after.
  static const bool noMemoryFigures = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)noMemoryFigures;
  sqlite3* db = nullptr;
  // The connection is used by one thread at a time (the gateways' operations hold the lock),
  // so SQLite's own mutex around every call is left out.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = "cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  // The operator's credit command writes to the same file while the server runs.
  sqlite3_busy_timeout(db, 5000);
  std::unique_ptr<Database> database(new Database(db, log));
  if (path != ":memory:") database->exec("PRAGMA journal_mode=WAL");
  return database;
}

Database::~Database() {
  finishRead();
  for (auto& [sql, statements] : kept_)
    for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

sqlite3_stmt* Database::prepare(std::string_view sql, Kept*& kept) {
  auto found = kept_.find(sql);
  if (found == kept_.end()) found = kept_.emplace(std::string(sql), Kept{}).first;
  kept = &found->second;
  if (!kept->empty()) {
    sqlite3_stmt* stmt = kept->back();
    kept->pop_back();
    --keptCount_;
    return stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    log_.line("database: " + std::string(sqlite3_errmsg(db_)));
    sqlite3_finalize(stmt);
    return nullptr;
  }
  return stmt;
}

void Database::release(sqlite3_stmt* stmt, Kept* kept) {
  if (!stmt) return;
  // A reset statement holds no lock and no row.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (!kept || keptCount_ >= kMaxKeptStatements) {
    sqlite3_finalize(stmt);
    return;
  }
  kept->push_back(stmt);
  ++keptCount_;
}

std::unique_lock<std::mutex> Database::lock() {
  std::unique_lock lock(mutex_);
  finishRead();
  return lock;
}

std::unique_lock<std::mutex> Database::read() {
  std::unique_lock lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  // So a write of another process shows within the hold.
  if (reading_ && now - readSince_ >= readHold_) finishRead();
  if (!reading_ && sqlite3_get_autocommit(db_) && runOne("BEGIN")) {
    reading_ = true;
    readSince_ = now;
  }
  return lock;
}

void Database::endRead() {
  std::lock_guard lock(mutex_);
  finishRead();
}

void Database::finishRead() {
  if (!reading_) return;
  reading_ = false;
  // An error inside may have ended it already.
  if (!sqlite3_get_autocommit(db_) && !runOne("COMMIT")) runOne("ROLLBACK");
}

bool Database::runOne(std::string_view sql) {
  Kept* kept = nullptr;
  sqlite3_stmt* stmt = prepare(sql, kept);
  if (!stmt) return false;
  const bool done = sqlite3_step(stmt) == SQLITE_DONE;
  if (!done) log_.line("database: " + std::string(sqlite3_errmsg(db_)));
  release(stmt, kept);
  return done;
}

bool Database::exec(std::string_view sql) {
  finishRead();
  char* message = nullptr;
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  log_.line("database: " + std::string(message ? message : sqlite3_errmsg(db_)));
  sqlite3_free(message);
  return false;
}

Statement::Statement(Database& db, std::string_view sql) : db_(db), stmt_(db.prepare(sql, kept_)) {
  failed_ = stmt_ == nullptr;
  if (stmt_ && !sqlite3_stmt_readonly(stmt_)) db_.finishRead();
}

Statement::~Statement() { db_.release(stmt_, kept_); }

Statement& Statement::bind(std::int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, next_++, value);
  return *this;
}

Statement& Statement::bind(std::string_view value) {
  if (stmt_)
    sqlite3_bind_text(stmt_, next_++, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

bool Statement::step() {
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    db_.log().line("database: " + std::string(sqlite3_errmsg(db_.handle())));
    failed_ = true;
  }
  return false;
}

bool Statement::run() {
  step();
  return !failed_;
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::optional<std::string> Statement::text(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  const unsigned char* data = sqlite3_column_text(stmt_, column);
  int size = sqlite3_column_bytes(stmt_, column);
  return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace vandrel::server
