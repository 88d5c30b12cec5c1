#pragma once
// A thin SQLite layer: a database handle that knows its own name for messages, and prepared
// statements that bind parameters by position and stay open for reuse. A failed statement
// prints one console line with the database's error text; results are values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::db {

class Database;

class Statement {
 public:
  enum class Step { Row, Done, Error };

  Statement() = default;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  bool valid() const { return stmt_ != nullptr; }

  // Parameters count from 1, as in SQL ("?1").
  Statement& bind(int index, int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
  Statement& bind(int index, double value);
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Statement& bindNull(int index);

  // Moves to the next row. An error is reported once on the console.
  Step step();
  // Runs a statement that returns no rows (or ignores them); false on error.
  bool run();
  // Ready for the next use: rewinds and clears the bound parameters.
  void reset();

  int columnCount() const;
  bool isNull(int column) const;
  bool isInteger(int column) const;
  bool isFloat(int column) const;
  bool isText(int column) const;
  int64_t int64(int column) const;
  double number(int column) const;
  std::string text(int column) const;

 private:
  friend class Database;
  Statement(Database* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  Database* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

struct OpenResult;

class Database {
 public:
  enum class Mode { ReadWriteCreate, ReadOnly };

  // label names the database in console lines (the file name, or what the memory database holds).
  static OpenResult open(const std::string& path, Mode mode, std::string label = {});
  static OpenResult openMemory(std::string label);

  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // A statement to keep and reuse; an invalid one when it does not compile (with a console
  // line unless the caller reports the failure itself).
  Statement prepare(std::string_view sql, bool reportFailure = true);
  // Runs one or more statements without parameters; false (after a console line) on error.
  bool exec(std::string_view sql);
  // Commits go to a write-ahead log without waiting for the disk (synchronous NORMAL), and
  // closing leaves the log for the next open rather than syncing it into the file then. A
  // killed process keeps every committed transaction; only a power cut may lose the last ones.
  bool useWriteAheadLog();

  const std::string& label() const { return label_; }
  std::string errorText() const;
  int64_t lastInsertRowId() const;
  int changes() const;

  // One console line: the database's label, what was being done, and its error text.
  void report(std::string_view what) const;
  // How many statements have failed on this handle so far; a transaction compares it.
  uint64_t failures() const { return failures_; }

 private:
  friend class Statement;
  Database(sqlite3* db, std::string label) : db_(db), label_(std::move(label)) {}
  sqlite3* db_;
  std::string label_;
  uint64_t failures_ = 0;
};

// Several writes as one: begun at construction, kept by commit(), undone otherwise (an early
// return, a failed statement in between). A process that dies before commit() leaves none of
// them, since SQLite rolls an unfinished transaction back at the next open. Built on a
// savepoint, so one may stand inside another; the outer one decides what stays.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Whether it began; writes made when it did not would not be all or nothing.
  bool open() const { return open_; }
  // Keeps the writes when every statement since the start succeeded; otherwise undoes them.
  // True when they stay.
  bool commit();

 private:
  void rollback();
  Database& db_;
  uint64_t failuresAtStart_;
  bool open_;
};

struct OpenResult {
  std::unique_ptr<Database> db;  // null on failure
  std::string error;             // why, when db is null
};

}  // namespace engine::db
