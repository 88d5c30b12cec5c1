#pragma once
// The players of the leaderboard: a table seeded on first use so that a fresh server shows
// full tabs, ranked per tab by that period's wins. Player 0 is the local player: every game
// sends userid 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vandrel::server {

class Database;

enum class BoardTab { Global, Weekly, Daily };

struct BoardRow {
  std::int64_t rank = 0;
  std::int64_t id = 0;
  std::string name;
  std::int64_t car = 0;  // 1 to 16, 0 for none
  std::int64_t level = 1;
  std::int64_t device = 1;  // 1 Android, 2 iOS
  std::int64_t typerate = 0;
  std::int64_t wins = 0;  // in the tab's period
};

class LeaderboardStore {
 public:
  static constexpr std::int64_t kPageRows = 20;
  static constexpr std::int64_t kPremiumCars = 16;

  explicit LeaderboardStore(Database& db);
  bool ready() const { return ready_; }

  // Page 1 is ranks 1 to 20; a page before the first or past the end is empty. Nothing on
  // a database error.
  std::optional<std::vector<BoardRow>> page(BoardTab tab, std::int64_t page);
  // The player's row with its rank in the tab; nothing when there is no such player.
  std::optional<BoardRow> player(BoardTab tab, std::int64_t id);
  // False when there is no such player (or on a database error).
  bool changeCar(std::int64_t id, std::int64_t car);

  std::int64_t players();

 private:
  bool seed();
  Database& db_;
  bool ready_;
};

}  // namespace vandrel::server
