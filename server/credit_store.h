#pragma once
// Credits the operator queues for a player, handed out once by the delivery gateway.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vandrel::server {

class Database;

struct Credit {
  std::int64_t energy = 0;
  std::int64_t coins = 0;
  std::int64_t reputation = 0;
};

class CreditStore {
 public:
  explicit CreditStore(Database& db);
  bool ready() const { return ready_; }

  bool queue(std::string_view username, const Credit& credit);
  // Everything queued for the player, summed, and marked as handed out in the same
  // transaction; zeros when nothing is queued; nothing (and nothing taken) on a database error.
  std::optional<Credit> takeAll(std::string_view username);

 private:
  Database& db_;
  bool ready_;
};

}  // namespace vandrel::server
