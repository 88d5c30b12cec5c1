#include "exhibitions/prize_redeem.h"

#include "engine/engine.h"
#include "exhibitions/item_pictures.h"
#include "shell/game.h"
#include "shell/services/credit_rules.h"
#include "shell/services/player_action.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel::exhibitions {

RedeemReply keepKnownItems(Game& game, RedeemReply reply) {
  if (!reply.items) return reply;
  ItemLookup dictionary(game.db_storage_dict());
  std::erase_if(*reply.items, [&](const PrizeRow& row) {
    const ItemRecord* item = dictionary.find(row.itemId);
    if (item && item->category == row.category) return false;
    if (reply.droppedRecords++ == 0)
      reply.dropped = "item " + std::to_string(row.itemId) +
                      (item ? " is not of category " : " is unknown") +
                      (item ? std::to_string(row.category) : "");
    return true;
  });
  return reply;
}

bool applyRedeem(Game& game, const RedeemReply& reply) {
  const auto energy =
      creditedTotal(game.getSetting("energy").toNumber(), static_cast<double>(reply.energy));
  const auto reputation = creditedTotal(game.getSetting("reputation").toNumber(),
                                        static_cast<double>(reply.reputation));
  if (!energy || !reputation) {
    game.engine().console().line(
        "exhibitions: the prize is refused: a total would pass the whole-number range");
    return false;
  }
  const bool kept = playerAction(game.db_storage(), [&] {
    game.setSetting("energy", *energy);
    game.setSetting("reputation", *reputation);
    if (!reply.items) return;
    for (const PrizeRow& row : *reply.items)
      game.warehouse().insertText(row.meta, row.category, row.itemId);
    // A trophy already held stays one row: the id is the table's key.
    if (reply.trophy > 0) {
      auto st = game.db_storage().prepare("INSERT OR IGNORE INTO trophies (id) VALUES (?1)");
      st.bind(1, reply.trophy).run();
    }
  });
  if (!kept) game.engine().console().line("exhibitions: the prize could not be stored; nothing was kept");
  return kept;
}

}  // namespace vandrel::exhibitions
