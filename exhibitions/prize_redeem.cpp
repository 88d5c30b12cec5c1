#include "exhibitions/prize_redeem.h"

#include "shell/game.h"
#include "shell/services/player_action.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel::exhibitions {

bool applyRedeem(Game& game, const RedeemReply& reply) {
  const bool kept = playerAction(game.db_storage(), [&] {
    game.setSetting("energy", game.getSetting("energy").toNumber() + reply.energy);
    game.setSetting("reputation", game.getSetting("reputation").toNumber() + reply.reputation);
    if (!reply.items) return;
    for (const PrizeRow& row : *reply.items) game.warehouse().insertText(row.meta, row.category, row.itemId);
    // A trophy already held stays one row: the id is the table's key.
    if (reply.trophy > 0) {
      auto st = game.db_storage().prepare("INSERT OR IGNORE INTO trophies (id) VALUES (?1)");
      st.bind(1, reply.trophy).run();
    }
  });
  if (!kept) game.engine().console().line("exhibitions: the prize could not be stored; nothing was kept");
  return kept;
}

bool removeEntered(Game& game, const std::vector<int64_t>& rowIds) {
  const bool removed = playerAction(game.db_storage(), [&] {
    for (int64_t id : rowIds) game.warehouse().remove(id);
  });
  if (!removed) game.engine().console().line("exhibitions: the entered items could not be removed from the warehouse");
  return removed;
}

}  // namespace vandrel::exhibitions
