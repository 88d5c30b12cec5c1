#include "shell/services/player_action.h"

namespace vandrel {

bool playerAction(engine::db::Database& storage, const std::function<void()>& writes) {
  engine::db::Transaction transaction(storage);
  if (!transaction.open()) return false;
  writes();
  return transaction.commit();
}

bool checkedPlayerAction(engine::db::Database& storage, const std::function<bool()>& writes) {
  engine::db::Transaction transaction(storage);
  // Not committed, the transaction undoes the writes as it goes.
  return transaction.open() && writes() && transaction.commit();
}

}  // namespace vandrel
