#include "exhibitions/sent_entry.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/json/json.h"
#include "engine/json/number_text.h"
#include "exhibitions/entry_rows.h"
#include "exhibitions/exhibition_records.h"
#include "exhibitions/prize_redeem.h"
#include "shell/game.h"
#include "shell/services/player_action.h"
#include "shell/services/settings_store.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel::exhibitions {

namespace {

// A record is the game's own text; one that reads otherwise was damaged.
std::optional<SentEntry> readRecord(const std::string& text) {
  const auto json = engine::parseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  const auto exhibition = engine::jsonStringField(*json, "exhibition");
  auto rows = json->find("rows");
  if (!exhibition || rows == json->end() || !rows->is_array() || rows->size() > kSlots)
    return std::nullopt;
  SentEntry entry{*exhibition, {}};
  for (const auto& row : *rows) {
    const auto id = row.is_number() ? engine::wholeInt64(row.get<double>()) : std::nullopt;
    if (!id) return std::nullopt;
    entry.rows.push_back(*id);
  }
  return entry;
}

std::string writeRecord(const SentEntry& entry) {
  engine::Json rows = engine::Json::array();
  for (int64_t id : entry.rows) rows.push_back(id);
  return engine::dumpJson(engine::Json{{"exhibition", entry.exhibition}, {"rows", rows}});
}

}  // namespace

std::vector<int64_t> heldRows(Game& game) {
  // Quietly: a damaged record holds nothing, and the next sentEntry drops it.
  const SettingValue stored = game.getSetting(kSentEntryKey);
  if (!stored.isText()) return {};
  std::optional<SentEntry> entry = readRecord(stored.toText());
  return entry ? std::move(entry->rows) : std::vector<int64_t>{};
}

void holdSentRows(Game& game) {
  game.warehouse().holdBy([&game] { return heldRows(game); });
}

std::optional<SentEntry> sentEntry(Game& game) {
  const SettingValue stored = game.getSetting(kSentEntryKey);
  if (!stored.isText()) return std::nullopt;
  std::optional<SentEntry> entry = readRecord(stored.toText());
  if (!entry) {
    game.engine().console().line("exhibitions: the record of an entry sent is damaged and dropped");
    forgetSent(game);
  }
  return entry;
}

SentRecord recordSent(Game& game, const SentEntry& entry) {
  if (const auto earlier = sentEntry(game)) {
    if (earlier->exhibition == entry.exhibition) return SentRecord::Earlier;
    game.engine().console().line("exhibitions: an earlier entry to exhibition " +
                                 earlier->exhibition +
                                 " waits for its take-back; this one is not sent");
    return SentRecord::Failed;
  }
  const bool written =
      playerAction(game.db_storage(), [&] { game.setSetting(kSentEntryKey, writeRecord(entry)); });
  if (!written)
    game.engine().console().line("exhibitions: the entry could not be recorded; it is not sent");
  return written ? SentRecord::Written : SentRecord::Failed;
}

void forgetSent(Game& game) {
  game.settings().removeSetting(kSentEntryKey);
}

bool removeEntered(Game& game, const std::vector<int64_t>& rowIds) {
  const bool removed = checkedPlayerAction(game.db_storage(), [&] {
    for (int64_t id : rowIds)
      if (!game.warehouse().removeHeld(id)) return false;
    forgetSent(game);
    return true;
  });
  // The record stays with the rows, so they stay out of use and the next visit tries again.
  if (!removed)
    game.engine().console().line(
        "exhibitions: the entered items could not be removed from the warehouse; the next visit "
        "tries again");
  return removed;
}

void settleSent(Game& game, const ExhibitionInfo& info) {
  if (!info.participantFlag || info.id.empty()) return;
  const std::optional<SentEntry> entry = sentEntry(game);
  if (!entry) return;
  engine::Console& console = game.engine().console();
  if (entry->exhibition != info.id) {
    // The server may still hold it: a take-back would hand the items back.
    if (info.redeemActive || prizeKept(game)) {
      console.line("exhibitions: an entry to exhibition " + entry->exhibition +
                   " had no answer and that exhibition is over; its items wait for the take-back");
      return;
    }
    console.line("exhibitions: an entry to exhibition " + entry->exhibition +
                 " had no answer and that exhibition is over; its items stay in the warehouse");
    forgetSent(game);
  } else if (*info.participantFlag == 0) {
    console.line(
        "exhibitions: the server holds no entry of the one sent without an answer; its items stay");
    forgetSent(game);
  } else if (removeEntered(game, entry->rows)) {
    console.line(
        "exhibitions: the server holds the entry sent without an answer; its items leave the "
        "warehouse");
  }
}

TakeBack removeTakenBack(Game& game, const std::vector<PrizeRow>& items) {
  const std::optional<SentEntry> entry = sentEntry(game);
  if (!entry || entry->rows.empty()) return TakeBack::None;
  using Shown = std::pair<int64_t, int64_t>;  // item id, durability
  std::vector<Shown> back;
  for (const PrizeRow& row : items)
    if (const std::optional<ItemMeta> meta = decodeItemMeta(row.meta))
      back.emplace_back(row.itemId, meta->durability);
  const std::vector<WarehouseRow> held = game.warehouse().rowsHeld();
  if (held.size() != entry->rows.size()) return TakeBack::None;
  for (const WarehouseRow& row : held) {
    const std::optional<ItemMeta> meta = decodeItemMeta(row.meta);
    const auto it = meta ? std::find(back.begin(), back.end(), Shown{row.item_id, meta->durability})
                         : back.end();
    if (it == back.end()) return TakeBack::None;
    back.erase(it);
  }
  for (const WarehouseRow& row : held)
    if (!game.warehouse().removeHeld(row.id)) return TakeBack::Failed;
  forgetSent(game);
  return TakeBack::Removed;
}

}  // namespace vandrel::exhibitions
