#include "shell/services/player_action.h"

namespace vandrel {

bool playerAction(engine::db::Database& storage, const std::function<void()>& writes) {
  engine::db::Transaction transaction(storage);
  if (!transaction.open()) return false;
  writes();
  return transaction.commit();
}

}  // namespace vandrel
