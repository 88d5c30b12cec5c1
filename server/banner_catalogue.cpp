/*
 * Keeps the banner gateway's data in five SQLite tables and turns their rows into plain structs.
 * The constructor creates the tables, has them seeded and leaves the outcome in ready(). The other
 * methods hold the database lock while their statement runs and return values of their own. A name
 * or id that is not found comes back as an empty optional, and writes answer with a flag or, for a
 * new ad, its id.
 */
#include "server/banner_catalogue.h"

#include "server/database.h"

namespace vandrel::server {

namespace {

// appFrom reads these by position, so a column added or moved here must be changed there too.
constexpr const char* kAppColumns = "id, name, title_ru, title_en, text, bonus, slug";

BannerApp appFrom(const Statement& s) {
  return {s.integer(0),          s.text(1).value_or(""), s.text(2).value_or(""),
          s.text(3).value_or(""), s.text(4).value_or(""), s.integer(5),
          s.text(6).value_or("")};
}

BannerAd adFrom(const Statement& s) {
  return {s.integer(0), s.integer(1), s.integer(2) != 0, s.integer(3) != 0};
}

// A banner_apps row without its id. SQLite numbers the rows of an empty table 1, 2, 3 as they go
// in, so the order of the list below decides the ids.
struct SeedApp {
  const char* name;
  const char* titleRu;
  const char* titleEn;
  const char* text;
  std::int64_t bonus;
  const char* slug;
};
// This game first, so that it is application 1.
constexpr SeedApp kSeedApps[] = {
    {"Vandrel", "Вандрел", "Vandrel", "Аукционы контейнеров в пятнадцати портах мира", 100, "vandrel"},
    {"Harbour Cranes", "Портовые краны", "Harbour Cranes",
     "Разгружайте суда быстрее соседей по причалу", 150, "harbourcranes"},
    {"Sea Trader", "Морской торговец", "Sea Trader",
     "Покупайте дёшево в одном порту и продавайте в другом", 250, "seatrader"},
};

}  // namespace

std::string BannerApp::androidLink() const {
  return "https://play.google.com/store/apps/details?id=com.vandrel." + slug;
}
std::string BannerApp::iosLink() const {
  return "https://apps.apple.com/app/" + slug + "/id" + std::to_string(1000000000 + id) + "?ipad=1";
}
std::string BannerApp::iosLinkWide() const {
  return "https://apps.apple.com/app/" + slug + "/id" + std::to_string(1000000000 + id);
}

// IF NOT EXISTS lets the same database be opened again, but also leaves an existing table as it
// is, so a column added here does not reach older databases. The && keeps seed from running when
// the tables could not be made.
BannerCatalogue::BannerCatalogue(Database& db) : db_(db) {
  ready_ = db_.exec(
               "CREATE TABLE IF NOT EXISTS banner_apps ("
               " id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, title_ru TEXT NOT NULL,"
               " title_en TEXT NOT NULL, text TEXT NOT NULL, bonus INTEGER NOT NULL,"
               " slug TEXT NOT NULL);"
               "CREATE TABLE IF NOT EXISTS banner_ads ("
               " id INTEGER PRIMARY KEY AUTOINCREMENT, app INTEGER NOT NULL,"
               " android INTEGER NOT NULL, ios INTEGER NOT NULL);"
               "CREATE TABLE IF NOT EXISTS banner_devices ("
               " adv_id TEXT PRIMARY KEY, seen INTEGER NOT NULL);"
               "CREATE TABLE IF NOT EXISTS banner_installs ("
               " adv_id TEXT NOT NULL, app INTEGER NOT NULL, bonus_given INTEGER NOT NULL,"
               " PRIMARY KEY (adv_id, app));"
               "CREATE TABLE IF NOT EXISTS banner_reports ("
               " id INTEGER PRIMARY KEY AUTOINCREMENT, action TEXT NOT NULL, app TEXT NOT NULL,"
               " to_app TEXT NOT NULL, adv_id TEXT NOT NULL, path TEXT NOT NULL);") &&
           seed();
}

bool BannerCatalogue::seed() {
  // Declared first so that it is released last, after the statements and the transaction below are
  // gone.
  auto lock = db_.lock();
  Transaction transaction(db_);
  if (!transaction.began()) return false;
  Statement count(db_, "SELECT COUNT(*) FROM banner_apps");
  if (!count.step()) return false;
  // One application is enough to skip the seeding, ads included. Nothing has been written yet, so
  // leaving without a commit loses nothing.
  if (count.integer(0) > 0) return true;
  for (const SeedApp& a : kSeedApps) {
    Statement insert(db_,
                     "INSERT INTO banner_apps (name, title_ru, title_en, text, bonus, slug)"
                     " VALUES (?, ?, ?, ?, ?, ?)");
    if (!insert.bind(a.name).bind(a.titleRu).bind(a.titleEn).bind(a.text).bind(a.bonus).bind(a.slug).run())
      return false;
  }
  // The ids Harbour Cranes and Sea Trader have just been given, which holds only while they stay
  // second and third in kSeedApps.
  for (std::int64_t app : {2, 3}) {
    Statement insert(db_, "INSERT INTO banner_ads (app, android, ios) VALUES (?, 1, 1)");
    if (!insert.bind(app).run()) return false;
  }
  return transaction.commit();
}

std::vector<BannerApp> BannerCatalogue::apps() {
  auto lock = db_.lock();
  Statement s(db_, std::string("SELECT ") + kAppColumns + " FROM banner_apps ORDER BY id");
  std::vector<BannerApp> out;
  while (s.step()) out.push_back(appFrom(s));
  return out;
}

std::optional<BannerApp> BannerCatalogue::app(std::int64_t id) {
  auto lock = db_.lock();
  Statement s(db_, std::string("SELECT ") + kAppColumns + " FROM banner_apps WHERE id = ?");
  if (!s.bind(id).step()) return std::nullopt;
  return appFrom(s);
}

// The name column is UNIQUE, so there is at most one row, and SQLite's default comparison makes
// the match case-sensitive.
std::optional<BannerApp> BannerCatalogue::appNamed(std::string_view name) {
  auto lock = db_.lock();
  Statement s(db_, std::string("SELECT ") + kAppColumns + " FROM banner_apps WHERE name = ?");
  if (!s.bind(name).step()) return std::nullopt;
  return appFrom(s);
}

std::vector<BannerAd> BannerCatalogue::ads() {
  auto lock = db_.lock();
  Statement s(db_, "SELECT id, app, android, ios FROM banner_ads ORDER BY id");
  std::vector<BannerAd> out;
  while (s.step()) out.push_back(adFrom(s));
  return out;
}

std::optional<BannerAd> BannerCatalogue::ad(std::int64_t id) {
  auto lock = db_.lock();
  Statement s(db_, "SELECT id, app, android, ios FROM banner_ads WHERE id = ?");
  if (!s.bind(id).step()) return std::nullopt;
  return adFrom(s);
}

std::optional<std::int64_t> BannerCatalogue::addAd(std::int64_t app, bool android, bool ios) {
  auto lock = db_.lock();
  // Selecting the id from banner_apps makes an unknown application insert no row, rather than an
  // ad that points nowhere.
  Statement insert(db_,
                   "INSERT INTO banner_ads (app, android, ios)"
                   " SELECT id, ?, ? FROM banner_apps WHERE id = ?");
  if (!insert.bind(android ? 1 : 0).bind(ios ? 1 : 0).bind(app).run()) return std::nullopt;
  // An insert that selects no row is not an error, and the last rowid would then be that of an
  // earlier insert, so the count is checked first. Both values belong to the connection, so the
  // lock must be held until they are read.
  if (sqlite3_changes(db_.handle()) == 0) return std::nullopt;
  return sqlite3_last_insert_rowid(db_.handle());
}

// The seen column is a counter, not a time. The first device gets 0 + 1 = 1, a second gets 2, and
// when the first says hello again the conflict branch moves it to 3, which makes it the one
// lastDevice returns.
bool BannerCatalogue::sawDevice(std::string_view advId) {
  auto lock = db_.lock();
  Statement upsert(db_,
                   "INSERT INTO banner_devices (adv_id, seen)"
                   " VALUES (?, (SELECT COALESCE(MAX(seen), 0) + 1 FROM banner_devices))"
                   " ON CONFLICT (adv_id) DO UPDATE SET seen = excluded.seen");
  return upsert.bind(advId).run();
}

std::optional<std::string> BannerCatalogue::lastDevice() {
  auto lock = db_.lock();
  Statement s(db_, "SELECT adv_id FROM banner_devices ORDER BY seen DESC LIMIT 1");
  if (!s.step()) return std::nullopt;
  return s.text(0);
}

std::vector<InstalledApp> BannerCatalogue::installed(std::string_view advId) {
  auto lock = db_.lock();
  Statement s(db_, "SELECT app, bonus_given FROM banner_installs WHERE adv_id = ? ORDER BY app");
  s.bind(advId);
  std::vector<InstalledApp> out;
  while (s.step()) out.push_back({s.integer(0), s.integer(1) != 0});
  return out;
}

bool BannerCatalogue::markInstalled(std::string_view advId, std::int64_t app) {
  auto lock = db_.lock();
  // Marking a pair again sets bonus_given back to 0. An unknown application selects no row, which
  // the change count below turns into false. SQLite's parser needs the WHERE to tell ON CONFLICT
  // from the ON of a join.
  Statement insert(db_,
                   "INSERT INTO banner_installs (adv_id, app, bonus_given)"
                   " SELECT ?, id, 0 FROM banner_apps WHERE id = ?"
                   " ON CONFLICT (adv_id, app) DO UPDATE SET bonus_given = 0");
  return insert.bind(advId).bind(app).run() && sqlite3_changes(db_.handle()) > 0;
}

bool BannerCatalogue::markBonusGiven(std::string_view advId, std::int64_t app) {
  auto lock = db_.lock();
  Statement update(db_, "UPDATE banner_installs SET bonus_given = 1 WHERE adv_id = ? AND app = ?");
  return update.bind(advId).bind(app).run();
}

bool BannerCatalogue::report(const BannerReport& r) {
  auto lock = db_.lock();
  Statement insert(db_,
                   "INSERT INTO banner_reports (action, app, to_app, adv_id, path)"
                   " VALUES (?, ?, ?, ?, ?)");
  return insert.bind(r.action).bind(r.app).bind(r.toApp).bind(r.advId).bind(r.path).run();
}

std::vector<BannerReport> BannerCatalogue::reports() {
  auto lock = db_.lock();
  Statement s(db_, "SELECT action, app, to_app, adv_id, path FROM banner_reports ORDER BY id");
  std::vector<BannerReport> out;
  while (s.step())
    out.push_back({s.text(0).value_or(""), s.text(1).value_or(""), s.text(2).value_or(""),
                   s.text(3).value_or(""), s.text(4).value_or("")});
  return out;
}

}  // namespace vandrel::server
