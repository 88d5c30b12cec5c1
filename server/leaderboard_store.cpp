/*
 * Keeps the players in one table and works out ranks in the query itself, so no rank is stored and
 * none can go stale. The constructor creates the table and seeds it, and ready_ is true only when
 * both went well. page and player share one ranking query and one row reader, and each holds the
 * database's read lock while its statement is in use.
 */
#include "server/leaderboard_store.h"

#include <array>

#include "server/database.h"

namespace vandrel::server {

namespace {
// The made-up players of a fresh server, after the local player.
constexpr std::array<const char*, 49> kNames{
    "Marta",  "Oskar",  "Lidia",   "Teodor", "Nina",    "Basil",  "Greta",  "Ilya",    "Vera",
    "Anton",  "Sabine", "Roman",   "Elsa",   "Matvei",  "Dora",   "Felix",  "Alina",   "Hugo",
    "Zoya",   "Pavel",  "Ingrid",  "Kirill", "Lotte",   "Gleb",   "Maren",  "Yakov",   "Tilda",
    "Stepan", "Ruth",   "Arseny",  "Clara",  "Egor",    "Hanna",  "Lev",    "Olga",    "Bruno",
    "Polina", "Emil",   "Varvara", "Jonas",  "Taisia",  "Milan",  "Irma",   "Fyodor",  "Wanda",
    "Nikon",  "Leona",  "Savva",   "Edda"};

// Fixed per tab, never built from a request: the tab's wins column and its order.
const char* winsColumn(BoardTab tab) {
  switch (tab) {
    case BoardTab::Global: return "wins";
    case BoardTab::Weekly: return "weekly_wins";
    case BoardTab::Daily: return "daily_wins";
  }
  return "wins";
}

// The id as last sort key leaves no ties, so ranks are unique: at equal wins and typerate, player
// 3 stands before player 8. The column is joined into the text because SQL cannot bind a column
// name.
std::string rankedSql(BoardTab tab) {
  const std::string wins = winsColumn(tab);
  return "SELECT ROW_NUMBER() OVER (ORDER BY " + wins + " DESC, typerate DESC, id) AS rank,"
         " id, name, car, level, device, typerate, " + wins + " AS tab_wins FROM leaderboard_players";
}

// Fills BoardRow by position from the columns of rankedSql, 0 rank to 7 tab_wins; the select list,
// these indexes and the struct's fields have to change together.
BoardRow readRow(const Statement& s) {
  return {s.integer(0), s.integer(1), s.text(2).value_or(""), s.integer(3), s.integer(4),
          s.integer(5), s.integer(6), s.integer(7)};
}
}  // namespace

LeaderboardStore::LeaderboardStore(Database& db) : db_(db) {
  ready_ = db_.exec(
               "CREATE TABLE IF NOT EXISTS leaderboard_players ("
               " id INTEGER PRIMARY KEY,"
               " name TEXT NOT NULL,"
               " car INTEGER NOT NULL DEFAULT 0,"
               " level INTEGER NOT NULL DEFAULT 1,"
               " device INTEGER NOT NULL DEFAULT 1,"
               " typerate INTEGER NOT NULL DEFAULT 0,"
               " wins INTEGER NOT NULL DEFAULT 0,"
               " weekly_wins INTEGER NOT NULL DEFAULT 0,"
               " daily_wins INTEGER NOT NULL DEFAULT 0);") &&
           seed();
}

// Once, on an empty table, in one transaction; the figures follow from each player's number,
// so every fresh server shows the same boards.
bool LeaderboardStore::seed() {
  auto lock = db_.lock();
  Statement count(db_, "SELECT COUNT(*) FROM leaderboard_players");
  if (!count.step()) return false;
  if (count.integer(0) > 0) return true;
  Transaction transaction(db_);
  if (!transaction.began()) return false;
  {
    // The rest falls to the column defaults: no wins and typerate 0 put player 0 last, at rank 50,
    // in each fresh tab.
    Statement me(db_, "INSERT INTO leaderboard_players (id, name, device) VALUES (0, 'Player', 2)");
    if (!me.run()) return false;
  }
  for (std::int64_t i = 1; i <= static_cast<std::int64_t>(kNames.size()); ++i) {
    Statement insert(db_,
                     "INSERT INTO leaderboard_players (id, name, car, level, device, typerate, wins,"
                     " weekly_wins, daily_wins) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Each number takes off 17 and the remainder moves by at most 10, so global wins fall
    // steadily: player 1 gets 900 - 17 + 2 = 885, player 2 gets 870, player 49 gets 77.
    const std::int64_t wins = 900 - 17 * i + (i * 13) % 11;
    insert.bind(i)
        .bind(kNames[i - 1])
        .bind(i % 3 == 0 ? 0 : 1 + (i * 5) % kPremiumCars)
        .bind(1 + (i * 7) % 30)
        .bind(1 + i % 2)
        .bind(120 + (i * 37) % 260)
        .bind(wins)
        .bind(wins / 8 + (i * 7) % 23)
        .bind((i * 11) % 19);
    if (!insert.run()) return false;
  }
  return transaction.commit();
}

std::optional<std::vector<BoardRow>> LeaderboardStore::page(BoardTab tab, std::int64_t page) {
  std::vector<BoardRow> rows;
  // A failed count gives 0, which still lets page 1 through to the select, and that reports its
  // own error. With 50 players, pages 1 to 3 pass the check.
  const std::int64_t total = players();
  // Checked before the offset is worked out, so that no page number can overflow it.
  if (page < 1 || page > total / kPageRows + 1) return rows;
  auto lock = db_.read();
  Statement select(db_, rankedSql(tab) + " ORDER BY rank LIMIT ? OFFSET ?");
  select.bind(kPageRows).bind((page - 1) * kPageRows);
  while (select.step()) rows.push_back(readRow(select));
  if (select.failed()) return std::nullopt;
  return rows;
}

std::optional<BoardRow> LeaderboardStore::player(BoardTab tab, std::int64_t id) {
  auto lock = db_.read();
  // The id is filtered outside the ranking; inside, the player would be ranked alone and come out
  // first.
  Statement select(db_, "SELECT * FROM (" + rankedSql(tab) + ") WHERE id = ?");
  if (!select.bind(id).step()) return std::nullopt;
  return readRow(select);
}

bool LeaderboardStore::changeCar(std::int64_t id, std::int64_t car) {
  auto lock = db_.lock();
  Statement update(db_, "UPDATE leaderboard_players SET car = ? WHERE id = ?");
  // The change count belongs to the connection, so it is read under the same lock as the update.
  // Setting the car a player already has still counts as one row.
  return update.bind(car).bind(id).run() && sqlite3_changes(db_.handle()) == 1;
}

std::int64_t LeaderboardStore::players() {
  auto lock = db_.read();
  Statement count(db_, "SELECT COUNT(*) FROM leaderboard_players");
  return count.step() ? count.integer(0) : 0;
}

}  // namespace vandrel::server
