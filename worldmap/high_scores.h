#pragma once
// The five high scores the world map posts on entry while the player is signed in to the
// game services.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/db/sqlite.h"

namespace vandrel {

class Game;
class WarehouseRows;

struct HighScore {
  std::string leaderboard;
  int64_t value = 0;
};

// Categories whose count of warehouse rows equals the dictionary's count of items in that
// category; only categories that have rows take part, the general storage (0) included.
int64_t completedCollections(WarehouseRows& warehouse, engine::db::Database& dictionary);

// Trophies, wins, reputation, coins, and completed collections only when above 0.
std::vector<HighScore> highScores(Game& game);

// Posts them when the player is signed in; nothing otherwise.
void postHighScores(Game& game);

}  // namespace vandrel
