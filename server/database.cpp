#include "server/database.h"

#include "server/log.h"

namespace vandrel::server {

std::unique_ptr<Database> Database::open(const std::string& path, Log& log, std::string& error) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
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

Database::~Database() { sqlite3_close(db_); }

bool Database::exec(std::string_view sql) {
  char* message = nullptr;
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  log_.line("database: " + std::string(message ? message : sqlite3_errmsg(db_)));
  sqlite3_free(message);
  return false;
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK) {
    db_.log().line("database: " + std::string(sqlite3_errmsg(db.handle())));
    stmt_ = nullptr;
    failed_ = true;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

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
