#pragma once
// One player action that writes several rows or settings (a help taken, a paid post, a sale
// to the daily buyer) runs in one transaction on the documents database: all or nothing.
// A plain SQLite transaction until the shell brings a shared one.
#include "engine/db/sqlite.h"

namespace vandrel::social {

class DocumentsTransaction {
 public:
  explicit DocumentsTransaction(engine::db::Database& db) : db_(db), open_(db.exec("BEGIN IMMEDIATE")) {}
  ~DocumentsTransaction() {
    if (open_) db_.exec("ROLLBACK");
  }
  DocumentsTransaction(const DocumentsTransaction&) = delete;
  DocumentsTransaction& operator=(const DocumentsTransaction&) = delete;

  bool began() const { return open_; }
  bool commit() {
    if (!open_) return false;
    open_ = false;
    if (db_.exec("COMMIT")) return true;
    db_.exec("ROLLBACK");
    return false;
  }

 private:
  engine::db::Database& db_;
  bool open_;
};

}  // namespace vandrel::social
