/*
 * Gathers the player's scores from the trophies table, the settings and the warehouse, then hands
 * each to the game services without waiting for a reply. A count that cannot be read becomes 0.
 */
#include "worldmap/high_scores.h"

#include <map>

#include "shell/game.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel {

namespace {
int64_t countRows(engine::db::Database& db, std::string_view sql) {
  auto st = db.prepare(sql);
  if (!st.valid() || st.step() != engine::db::Statement::Step::Row) return 0;
  return st.int64(0);
}
}  // namespace

int64_t completedCollections(WarehouseRows& warehouse, engine::db::Database& dictionary) {
  auto items = dictionary.prepare("SELECT COUNT(*) FROM items WHERE category = ?1");
  if (!items.valid()) return 0;
  std::map<int64_t, int64_t> rows;
  // Rows are counted, not distinct items: 12 rows match a category of 12 items even if two hold
  // the same item, and 13 rows do not.
  for (const WarehouseRow& r : warehouse.allRows()) ++rows[r.category];
  int64_t complete = 0;
  for (const auto& [category, count] : rows) {
    // SQLite refuses a new binding on a statement that has been stepped and not reset.
    items.reset();
    items.bind(1, category);
    if (items.step() == engine::db::Statement::Step::Row && items.int64(0) == count) ++complete;
  }
  return complete;
}

std::vector<HighScore> highScores(Game& game) {
  const BuildSettings& b = game.build();
  std::vector<HighScore> scores = {
      {b.leaderboardTrophies, countRows(game.db_storage(), "SELECT COUNT(*) FROM trophies")},
      {b.leaderboardWins, game.getSetting("wins").toInt()},
      {b.leaderboardReputation, game.getSetting("reputation").toInt()},
      {b.leaderboardCoins, game.getSetting("balance").toInt()},
  };
  if (int64_t done = completedCollections(game.warehouse(), game.db_storage_dict()); done > 0)
    scores.push_back({b.leaderboardCollections, done});
  return scores;
}

void postHighScores(Game& game) {
  // Checked first, so a signed-out player costs no queries.
  if (!game.loggedIntoGC()) return;
  for (const HighScore& s : highScores(game))
    game.platform().gameServices->setHighScore(s.leaderboard, s.value, engine::Owner(),
                                               [](const engine::GameServiceReply&) {});
}

}  // namespace vandrel
