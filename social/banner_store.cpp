#include "social/banner_store.h"

namespace vandrel::social {

namespace {

struct Rewind {
  engine::db::Statement& s;
  ~Rewind() { s.reset(); }
};

}  // namespace

BannerStore BannerStore::open(const std::string& path, engine::Console& console) {
  engine::db::OpenResult opened =
      engine::db::Database::open(path, engine::db::Database::Mode::ReadWriteCreate, "banners.db");
  if (!opened.db) {
    console.line("banners.db cannot be opened (" + opened.error + "): no banners this run");
    return BannerStore(nullptr);
  }
  // Written on the main thread as the game starts, like the documents database: no write
  // waits for the disk.
  opened.db->useWriteAheadLog();
  if (!opened.db->exec("CREATE TABLE IF NOT EXISTS settings ("
                       "id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, value TEXT)"))
    return BannerStore(nullptr);
  return BannerStore(std::move(opened.db));
}

BannerStore::BannerStore(std::unique_ptr<engine::db::Database> db) : db_(std::move(db)) {
  if (!db_) return;
  select_ = db_->prepare("SELECT value FROM settings WHERE name = ?1 ORDER BY id LIMIT 1");
  update_ = db_->prepare("UPDATE settings SET value = ?2 WHERE name = ?1");
  insert_ = db_->prepare("INSERT INTO settings (name, value) VALUES (?1, ?2)");
}

std::optional<std::string> BannerStore::getSettingBanner(std::string_view name) {
  if (!db_ || !select_.valid()) return std::nullopt;
  Rewind rewind{select_};
  select_.bind(1, name);
  if (select_.step() != engine::db::Statement::Step::Row) return std::nullopt;
  // A hand-edited row may hold NULL; it reads as the empty text, as it would in the store.
  return select_.text(0);
}

void BannerStore::setSettingBanner(std::string_view name, std::string_view value) {
  if (!db_ || !update_.valid() || !insert_.valid()) return;
  {
    Rewind rewind{update_};
    update_.bind(1, name).bind(2, value);
    if (!update_.run()) return;
  }
  if (db_->changes() > 0) return;
  Rewind rewind{insert_};
  insert_.bind(1, name).bind(2, value);
  insert_.run();
}

}  // namespace vandrel::social
