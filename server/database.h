#pragma once
// The server's SQLite database: one connection shared by the request threads under a lock,
// statements with bound parameters only, each prepared once and kept for the next request
// that runs it. Failures are values with a console line.
#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  std::unique_lock<std::mutex> lock();
  // The same for an operation that only reads tables no other process writes (the rooms, the
  // leaderboard; the operator's commands write others). Such reads share one SQLite read
  // transaction for up to the read hold, so a busy server takes SQLite's file lock once for
  // many of them. lock(), exec() and a statement that writes end it first, so this process's
  // writes are committed at once and seen by the next read.
  std::unique_lock<std::mutex> read();
  // Ends the shared read transaction, as when requests pause.
  void endRead();
  static constexpr std::chrono::milliseconds kReadHold{50};
  void setReadHold(std::chrono::milliseconds hold) { readHold_ = hold; }

  // The texts are the code's own, so this is never reached; past it statements go when done.
  static constexpr std::size_t kMaxKeptStatements = 256;

 private:
  using Kept = std::vector<sqlite3_stmt*>;
  // A statement kept from an earlier run of the same text, or prepared now; null after a
  // console line. kept is where the text's statements wait: release() resets the statement
  // and puts it back there for the next one.
  sqlite3_stmt* prepare(std::string_view sql, Kept*& kept);
  void release(sqlite3_stmt* stmt, Kept* kept);
  Database(sqlite3* db, Log& log) : db_(db), log_(log) {}
  sqlite3* db_;
  Log& log_;
  std::mutex mutex_;
  // Looked up by the text as it stands, so finding a kept statement copies nothing.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> kept_;  // by text, not in use
  std::size_t keptCount_ = 0;
  bool reading_ = false;  // the shared read transaction is open
  std::chrono::steady_clock::time_point readSince_;
  std::chrono::milliseconds readHold_ = kReadHold;

  void finishRead();  // with the lock held
  bool runOne(std::string_view sql);  // one statement kept prepared; false after a console line
  friend class Statement;
  friend class Transaction;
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
  Database::Kept* kept_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  int next_ = 1;
  bool failed_ = false;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless commit() ran.
class Transaction {
 public:
  explicit Transaction(Database& db) : db_(db), open_(begin(db)) {}
  ~Transaction() {
    if (open_) db_.runOne("ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool began() const { return open_; }
  bool commit() {
    open_ = false;
    if (db_.runOne("COMMIT")) return true;
    db_.runOne("ROLLBACK");
    return false;
  }

 private:
  static bool begin(Database& db) {
    db.finishRead();
    return db.runOne("BEGIN IMMEDIATE");
  }
  Database& db_;
  bool open_;
};

}  // namespace vandrel::server
