#include "worldmap/high_scores.h"

#include "shell/game.h"

namespace vandrel {

namespace {
int64_t countRows(engine::db::Database& db, std::string_view sql) {
  auto st = db.prepare(sql);
  if (!st.valid() || st.step() != engine::db::Statement::Step::Row) return 0;
  return st.int64(0);
}
}  // namespace

int64_t completedCollections(engine::db::Database& storage, engine::db::Database& dictionary) {
  auto rows = storage.prepare("SELECT category, COUNT(*) FROM warehouse GROUP BY category");
  auto items = dictionary.prepare("SELECT COUNT(*) FROM items WHERE category = ?1");
  if (!rows.valid() || !items.valid()) return 0;
  int64_t complete = 0;
  while (rows.step() == engine::db::Statement::Step::Row) {
    items.reset();
    items.bind(1, rows.int64(0));
    if (items.step() == engine::db::Statement::Step::Row && items.int64(0) == rows.int64(1))
      ++complete;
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
  if (int64_t done = completedCollections(game.db_storage(), game.db_storage_dict()); done > 0)
    scores.push_back({b.leaderboardCollections, done});
  return scores;
}

void postHighScores(Game& game) {
  if (!game.loggedIntoGC()) return;
  for (const HighScore& s : highScores(game))
    game.platform().gameServices->setHighScore(s.leaderboard, s.value, engine::Owner(),
                                               [](const engine::GameServiceReply&) {});
}

}  // namespace vandrel
