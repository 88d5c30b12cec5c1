/*
 * Reads three tables of an SQLite database and turns their rows into art jobs; nothing is drawn
 * here. Each query runs through one helper that hands every row to a callback, and the callbacks
 * append to one shared list. Items come first, then cities, then categories, each by id, so the
 * same data gives the same order. A failure to open the database or prepare a query discards the
 * whole list.
 */
#include "tools/art/dictionary_art.h"

#include <sqlite3.h>

#include <functional>

namespace vandrel::art {

namespace {

// One unit box a grid cell: wide and low, like the cells of the container floor.
constexpr double kCellWidth = 180;
constexpr double kCellHeight = 110;
constexpr double kTokenSize = 160;

// Calls row once a result row; the statement is valid only during that call. When preparing fails,
// stmt stays null, so there is nothing to finalize.
bool eachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
  return true;
}

// Copies the text, since SQLite's pointer does not outlive the next step. NULL becomes an empty
// string, because building a std::string from a null pointer is undefined.
std::string column(sqlite3_stmt* stmt, int i) {
  auto text = sqlite3_column_text(stmt, i);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Both jobs keep the same w and h in content units; only scale and the "@2x" before the extension
// differ.
void bothScales(std::vector<ArtJob>& jobs, const std::string& stem, const std::string& ext, double w, double h,
                const std::string& shape, const std::vector<std::string>& args, bool onlyLarge = false) {
  if (!onlyLarge) jobs.push_back({stem + ext, baseName(stem), w, h, 1, shape, args});
  jobs.push_back({stem + "@2x" + ext, baseName(stem), w, h, 2, shape, args});
}

}  // namespace

std::optional<std::vector<ArtJob>> dictionaryJobs(const std::string& dbPath, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = "cannot open " + dbPath;
    // SQLite can hand back a handle even when opening fails, and it still has to be closed.
    sqlite3_close(db);
    return std::nullopt;
  }
  std::vector<ArtJob> jobs;
  bool ok = eachRow(
      db, "SELECT img, w, h, located_only_in_box, can_contain_items, has_value FROM items ORDER BY id",
      [&](sqlite3_stmt* s) {
        std::string img = column(s, 0);
        int w = sqlite3_column_int(s, 1), h = sqlite3_column_int(s, 2);
        // Such an item gets a square token only; the early return skips the pictures sized by its
        // cells.
        if (sqlite3_column_int(s, 3) == 1) {
          bothScales(jobs, "images/objects/" + img, ".png", kTokenSize, kTokenSize, "token", {img});
          return;
        }
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        // Being a box wins over having no value. A NULL has_value reads as 0, so it makes junk.
        std::string kind = sqlite3_column_int(s, 4) == 1 ? "box" : sqlite3_column_int(s, 5) == 0 ? "junk" : "item";
        // "r" stands everywhere; "c" only for one-column items in the centre column.
        bothScales(jobs, "images/objects/" + img + "-r-" + size, ".png", w * kCellWidth, h * kCellHeight, "object",
                   {img, "r", size, kind});
        // A 1x2 item gets "-r-1x2" at both scales but "-c-1x2" as "@2x" only, each 180 by 220
        // units.
        if (w == 1) {
          bothScales(jobs, "images/objects/" + img + "-c-" + size, ".png", kCellWidth, h * kCellHeight, "object",
                     {img, "c", size, kind}, true);
        }
      },
      error);
  // The && skips later queries after a failure, which keeps the first error message.
  ok = ok && eachRow(
                 db, "SELECT bg, name_en, name_ru FROM cities ORDER BY id",
                 [&](sqlite3_stmt* s) {
                   std::string bg = column(s, 0);
                   std::vector<std::string> label{column(s, 1), "·", column(s, 2)};
                   jobs.push_back({"images/goroda/" + bg + ".png", bg, 460, 240, 1, "city", label});
                   bothScales(jobs, "images/goroda/" + bg, ".jpg", 1366, 768, "city", label);
                 },
                 error);
  ok = ok && eachRow(
                 db, "SELECT picture, name_en FROM categories ORDER BY id",
                 [&](sqlite3_stmt* s) {
                   std::string picture = column(s, 0), name = column(s, 1);
                   bothScales(jobs, "images/" + picture, ".png", 48, 48, "icon", {name.substr(0, 1)});
                 },
                 error);
  sqlite3_close(db);
  if (!ok) return std::nullopt;
  return jobs;
}

}  // namespace vandrel::art
