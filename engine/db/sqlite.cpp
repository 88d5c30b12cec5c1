/*
 * Wraps SQLite connections and statements so that failures come back as values. Database::open
 * gives a checked connection and prepare compiles a Statement on it; the caller then binds, steps,
 * reads columns and resets for the next use. Failed steps and execs, and prepare failures that are
 * reported, raise a count on the Database. Transaction compares that count between its start and
 * its commit to decide whether the writes stay. A Statement points back at its Database, which
 * must still exist when a step fails.
 */
#include "engine/db/sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "engine/core/console.h"

namespace engine::db {

// The source is left without a statement, so its destructor has nothing to finalize.
Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The statement held so far is released first, or it would leak; finalizing null does nothing.
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, int64_t value) {
  // An invalid statement skips its binds, so a chain of them can run on and the failure shows as
  // Step::Error from step().
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::bind(int index, double value) {
  if (stmt_) sqlite3_bind_double(stmt_, index, value);
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLite copies the text, so the caller's buffer may go away before step(). An empty view
  // may have no buffer at all, which SQLite would store as NULL rather than as empty text.
  if (stmt_)
    sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bindNull(int index) {
  if (stmt_) sqlite3_bind_null(stmt_, index);
  return *this;
}

Statement::Step Statement::step() {
  if (!stmt_) return Step::Error;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return Step::Row;
  if (rc == SQLITE_DONE) return Step::Done;
  // The count lets an open Transaction notice this failure even when the caller ignores the
  // result.
  ++db_->failures_;
  db_->report(sqlite3_sql(stmt_));
  return Step::Error;
}

bool Statement::run() {
  Step s;
  while ((s = step()) == Step::Row) {
  }
  return s == Step::Done;
}

void Statement::reset() {
  if (!stmt_) return;
  // sqlite3_reset alone keeps the bound values. Clearing them makes a parameter that is not bound
  // again NULL instead of last time's value.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
  return stmt_ ? sqlite3_column_count(stmt_) : 0;
}
// Columns count from 0, where parameters count from 1, and the readers look at the row the last
// step() reached.
bool Statement::isNull(int c) const {
  return sqlite3_column_type(stmt_, c) == SQLITE_NULL;
}
bool Statement::isInteger(int c) const {
  return sqlite3_column_type(stmt_, c) == SQLITE_INTEGER;
}
bool Statement::isFloat(int c) const {
  return sqlite3_column_type(stmt_, c) == SQLITE_FLOAT;
}
bool Statement::isText(int c) const {
  return sqlite3_column_type(stmt_, c) == SQLITE_TEXT;
}
int64_t Statement::int64(int c) const {
  return sqlite3_column_int64(stmt_, c);
}
double Statement::number(int c) const {
  return sqlite3_column_double(stmt_, c);
}

std::string Statement::text(int c) const {
  // The text is fetched before its length, because the fetch may convert the value and change its
  // byte count. NULL becomes an empty string; isNull() tells the two apart.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
  if (!p) return {};
  return std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, c)));
}

OpenResult Database::open(const std::string& path, Mode mode, std::string label) {
  if (label.empty()) label = path;
  sqlite3* raw = nullptr;
  const int flags =
      mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and has to be closed.
    // The message is copied out before that.
    std::string why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    sqlite3_close(raw);
    return {nullptr, why};
  }
  // The Database owns the handle from here on, so the early returns below also close it.
  std::unique_ptr<Database> db(new Database(raw, std::move(label)));
  // Opening is lazy: read the schema now so that a damaged or foreign file fails here.
  if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    return {nullptr, db->errorText()};
  // SQLite opens a write-protected file read-only even when asked for read-write, so what was
  // granted is checked.
  if (mode == Mode::ReadWriteCreate && sqlite3_db_readonly(raw, "main") == 1)
    return {nullptr, "the file cannot be written"};
  return {std::move(db), {}};
}

OpenResult Database::openMemory(std::string label) {
  return open(":memory:", Mode::ReadWriteCreate, std::move(label));
}

Database::~Database() {
  // This form of close accepts statements not yet finalized and frees the connection after the
  // last of them.
  sqlite3_close_v2(db_);
}

Statement Database::prepare(std::string_view sql, bool reportFailure) {
  sqlite3_stmt* stmt = nullptr;
  // Empty or comment-only SQL compiles without an error to a null statement: the result is
  // invalid, yet nothing is reported.
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt, nullptr) != SQLITE_OK) {
    if (reportFailure) {
      ++failures_;
      report(sql);
    }
    sqlite3_finalize(stmt);
    return {};
  }
  return Statement(this, stmt);
}

bool Database::useWriteAheadLog() {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
}

bool Database::exec(std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a view does not promise.
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  ++failures_;
  report(sql);
  return false;
}

std::string Database::errorText() const {
  return sqlite3_errmsg(db_);
}
int64_t Database::lastInsertRowId() const {
  return sqlite3_last_insert_rowid(db_);
}
int Database::changes() const {
  return sqlite3_changes(db_);
}

void Database::report(std::string_view what) const {
  std::string line = "database " + label_ + ": " + errorText();
  // The statement's start is enough to find it, and keeps the report to one line.
  const auto start = what.find_first_not_of(" \t\r\n");
  std::string_view head = start == std::string_view::npos ? std::string_view{} : what.substr(start);
  // Without a line break the search gives npos and the cut falls at 80 bytes; a break at byte 30
  // cuts there.
  head = head.substr(0, std::min<size_t>(head.find_first_of("\r\n"), 80));
  if (!head.empty()) line.append(" (").append(head).append(")");
  consoleLine(line);
}

// One savepoint name serves every level: RELEASE and ROLLBACK TO take the innermost of a name.
Transaction::Transaction(Database& db)
    : db_(db), failuresAtStart_(db.failures()), open_(db.exec("SAVEPOINT unit")) {}

Transaction::~Transaction() {
  if (open_) rollback();
}

bool Transaction::commit() {
  if (!open_) return false;
  // With 2 failures at the start and 3 now, something in between failed and all is undone. The
  // count belongs to the connection, so failures inside nested transactions matter too.
  if (db_.failures() != failuresAtStart_) {
    rollback();
    return false;
  }
  // Cleared before the release, so the destructor does not roll back again whichever way it ends.
  open_ = false;
  if (db_.exec("RELEASE unit")) return true;
  // A release that fails (a full disk at the final write) leaves the savepoint open.
  db_.exec("ROLLBACK TO unit; RELEASE unit");
  return false;
}

void Transaction::rollback() {
  open_ = false;
  // ROLLBACK TO undoes the writes but keeps the savepoint, so RELEASE must follow; otherwise an
  // outer transaction's RELEASE would take this one.
  db_.exec("ROLLBACK TO unit; RELEASE unit");
}

}  // namespace engine::db
