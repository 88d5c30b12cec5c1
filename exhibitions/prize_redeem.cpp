/*
 * Turns the text of a redeem reply into settings, warehouse rows and a trophy, and holds on to
 * that text when the writes fail. A fresh reply and one kept earlier take the same path:
 * storePrize reads it, filters its items and has applyRedeem write it. The outcome decides what
 * becomes of the text: Failed keeps it for another try, while Stored and Refused end the matter. A
 * kept text can sit in two places, the game's exchanges and the settings, so reading and clearing
 * deal with both.
 */
#include "exhibitions/prize_redeem.h"

#include "engine/engine.h"
#include "exhibitions/item_pictures.h"
#include "exhibitions/sent_entry.h"
#include "shell/game.h"
#include "shell/services/credit_rules.h"
#include "shell/services/exchanges.h"
#include "shell/services/player_action.h"
#include "shell/services/settings_store.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel::exhibitions {

RedeemReply keepKnownItems(Game& game, RedeemReply reply) {
  if (!reply.items) return reply;
  ItemLookup dictionary(game.db_storage_dict());
  std::erase_if(*reply.items, [&](const PrizeRow& row) {
    const ItemRecord* item = dictionary.find(row.itemId);
    if (item && item->category == row.category) return false;
    // Only the first record left out is described, and later ones just raise the count. If the
    // reply arrives with a count above zero, the text it already has stays.
    if (reply.droppedRecords++ == 0)
      reply.dropped = "item " + std::to_string(row.itemId) +
                      (item ? " is not of category " : " is unknown") +
                      (item ? std::to_string(row.category) : "");
    return true;
  });
  return reply;
}

PrizeStored applyRedeem(Game& game, const RedeemReply& reply,
                        const std::function<void()>& alsoInside) {
  // Both totals are worked out before the action opens, so one that is out of range refuses the
  // whole prize with nothing written.
  const auto energy =
      creditedTotal(game.getSetting("energy").toNumber(), static_cast<double>(reply.energy));
  const auto reputation = creditedTotal(game.getSetting("reputation").toNumber(),
                                        static_cast<double>(reply.reputation));
  if (!energy || !reputation) {
    game.engine().console().line(
        "exhibitions: the prize is refused: a total would pass the whole-number range");
    return PrizeStored::Refused;
  }
  TakeBack takenBack = TakeBack::None;
  const bool kept = checkedPlayerAction(game.db_storage(), [&] {
    game.setSetting("energy", *energy);
    game.setSetting("reputation", *reputation);
    // This runs ahead of the early return for a reply without items, so a kept record is removed
    // in the same action in that case too.
    if (alsoInside) alsoInside();
    if (!reply.items) return true;
    for (const PrizeRow& row : *reply.items)
      if (!game.warehouse().insertText(row.meta, row.category, row.itemId)) return false;
    takenBack = removeTakenBack(game, *reply.items);
    // Returning false here also undoes the rows inserted above; otherwise the handed-back items
    // would stand in the warehouse beside the rows they replace.
    if (takenBack == TakeBack::Failed) return false;
    // A trophy already held stays one row: the id is the table's key.
    if (reply.trophy > 0) {
      auto st = game.db_storage().prepare("INSERT OR IGNORE INTO trophies (id) VALUES (?1)");
      if (!st.bind(1, reply.trophy).run()) return false;
    }
    return true;
  });
  // Removed alone is not enough for this line: the trophy insert after it can still fail and undo
  // the removal, so the action must have held as well.
  if (kept && takenBack == TakeBack::Removed)
    game.engine().console().line(
        "exhibitions: the take-back hands back the entry sent without an answer; its items "
        "left the warehouse for the ones handed back");
  return kept ? PrizeStored::Stored : PrizeStored::Failed;
}

namespace {

// Reads, checks and writes a redeem reply's text.
PrizeStored storePrize(Game& game, std::string_view body, const std::function<void()>& alsoInside) {
  const std::optional<RedeemReply> prize = readRedeemReply(body);
  engine::Console& console = game.engine().console();
  if (!prize) {
    console.line("exhibitions: nothing was handed out");
    return PrizeStored::Refused;
  }
  if (!prize->refused.empty()) {
    console.line("exhibitions: the prize is refused, nothing of it is kept: " + prize->refused);
    return PrizeStored::Refused;
  }
  RedeemReply known = keepKnownItems(game, *prize);
  if (known.droppedRecords > 0)
    console.line("exhibitions: " + std::to_string(known.droppedRecords) +
                 " item records of the prize are left out (the first: " + known.dropped + ")");
  return applyRedeem(game, known, alsoInside);
}

}  // namespace

bool keepPrize(Game& game, std::string_view body) {
  const PrizeStored stored = storePrize(game, body, {});
  // Refused also returns false, but its text is not kept; only a failed write goes on to the steps
  // below.
  if (stored != PrizeStored::Failed) return stored == PrizeStored::Stored;
  // The server has handed it out: it waits for the next visit, on record when that write goes.
  game.exchanges().keepUnwritten(kKeptPrizeKey, std::string(body));
  // The exchanges already hold the text by now, so a failure of this write loses the prize only
  // when the game ends.
  const bool recorded = playerAction(
      game.db_storage(), [&] { game.setSetting(kKeptPrizeKey, std::string(body)); });
  game.engine().console().line(
      std::string("exhibitions: the prize could not be stored; it is kept for the next visit") +
      (recorded ? "" : " while the game runs"));
  return false;
}

void storeKeptPrize(Game& game) {
  // The copy in the exchanges is asked first because it exists even when the settings write
  // failed. A setting that is not text means that no prize waits.
  std::optional<std::string> body = game.exchanges().unwritten(kKeptPrizeKey);
  if (!body) {
    const SettingValue stored = game.getSetting(kKeptPrizeKey);
    if (!stored.isText()) return;
    body = stored.toText();
  }
  // The record is removed inside the action that credits the prize. Done separately, a stop
  // between the two would leave the record behind and credit the prize again at the next visit.
  const PrizeStored stored =
      storePrize(game, *body, [&game] { game.settings().removeSetting(kKeptPrizeKey); });
  engine::Console& console = game.engine().console();
  if (stored == PrizeStored::Failed) {
    console.line("exhibitions: the prize kept from an earlier visit still could not be stored");
    return;
  }
  // Stored and Refused both get here. After Stored the setting went with the action; after Refused
  // no action stood, so it is removed on its own below.
  game.exchanges().forgetUnwritten(kKeptPrizeKey);
  if (stored == PrizeStored::Stored)
    console.line("exhibitions: the prize kept from an earlier visit is stored now");
  else
    game.settings().removeSetting(kKeptPrizeKey);
}

bool prizeKept(Game& game) {
  return game.exchanges().unwritten(kKeptPrizeKey) || game.getSetting(kKeptPrizeKey).isText();
}

}  // namespace vandrel::exhibitions
