#pragma once
// The server's SQLite database: one connection shared by the request threads under a lock,
// statements with bound parameters only. Failures are values with a console line.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel::server {

class Log;

class Database {
 public:
  // Opens (creating when needed) the file, or an in-memory database for ":memory:".
  static std::unique_ptr<Database> open(const std::string& path, Log& log, std::string& error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs statements without parameters (schema, transactions); false after a console line.
  bool exec(std::string_view sql);
  sqlite3* handle() const { return db_; }
  Log& log() const { return log_; }
  // Held for the whole of one gateway operation, so its statements run as one.
  std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

 private:
  Database(sqlite3* db, Log& log) : db_(db), log_(log) {}
  sqlite3* db_;
  Log& log_;
  std::mutex mutex_;
};

// One prepared statement; bind() takes parameters from 1 in order.
class Statement {
 public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  Statement& bind(std::int64_t value);
  Statement& bind(std::string_view value);
  // True while a row is there; false at the end or on an error (see failed()).
  bool step();
  // Runs a statement that returns no rows; false on an error.
  bool run();
  bool failed() const { return failed_; }

  std::int64_t integer(int column) const;
  std::optional<std::string> text(int column) const;  // nothing for NULL

 private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
  int next_ = 1;
  bool failed_ = false;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless commit() ran.
class Transaction {
 public:
  explicit Transaction(Database& db) : db_(db), open_(db.exec("BEGIN IMMEDIATE")) {}
  ~Transaction() {
    if (open_) db_.exec("ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool began() const { return open_; }
  bool commit() {
    open_ = false;
    if (db_.exec("COMMIT")) return true;
    db_.exec("ROLLBACK");
    return false;
  }

 private:
  Database& db_;
  bool open_;
};

}  // namespace vandrel::server
