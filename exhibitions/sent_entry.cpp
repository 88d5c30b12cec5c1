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
#include "shell/services/exchanges.h"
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
  const auto accepted = json->find("accepted");
  if (accepted != json->end() && !accepted->is_boolean()) return std::nullopt;
  SentEntry entry{*exhibition, {}, accepted != json->end() && accepted->get<bool>()};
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
  engine::Json record{{"exhibition", entry.exhibition}, {"rows", rows}};
  if (entry.accepted) record["accepted"] = true;
  return engine::dumpJson(record);
}

// The text of the record once the server's acceptance is marked in it.
std::string acceptedText(SentEntry entry) {
  entry.accepted = true;
  return writeRecord(entry);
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
  Exchanges& exchanges = game.exchanges();
  const SettingValue stored = game.getSetting(kSentEntryKey);
  std::optional<SentEntry> entry =
      stored.isText() ? readRecord(stored.toText()) : std::optional<SentEntry>{};
  if (stored.isText() && !entry) {
    game.engine().console().line("exhibitions: the record of an entry sent is damaged and dropped");
    forgetSent(game);
  }
  // A mark kept while the game runs belongs to the record it was made for, and goes with it.
  if (!entry)
    exchanges.forgetUnwritten(kSentEntryKey);
  else if (exchanges.unwritten(kSentEntryKey) == acceptedText(*entry))
    entry->accepted = true;
  return entry;
}

bool recordSent(Game& game, const SentEntry& entry) {
  if (const auto earlier = sentEntry(game)) {
    game.engine().console().line(
        "exhibitions: an earlier entry to exhibition " + earlier->exhibition +
        (earlier->exhibition == entry.exhibition ? " waits for its answer" : " waits for its take-back") +
        "; this one is not sent");
    return false;
  }
  const bool written =
      playerAction(game.db_storage(), [&] { game.setSetting(kSentEntryKey, writeRecord(entry)); });
  if (!written)
    game.engine().console().line("exhibitions: the entry could not be recorded; it is not sent");
  return written;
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
  if (removed) return true;
  // The record stays with the rows, so they stay out of use; marked as accepted, it no longer
  // waits on what an info says, and the next visit removes them.
  bool marked = true;
  if (std::optional<SentEntry> entry = sentEntry(game); entry && !entry->accepted) {
    const std::string text = acceptedText(*entry);
    game.exchanges().keepUnwritten(kSentEntryKey, text);
    marked = playerAction(game.db_storage(), [&] { game.setSetting(kSentEntryKey, text); });
  }
  game.engine().console().line(
      std::string("exhibitions: the entered items could not be removed from the warehouse; the "
                  "next visit tries again") +
      (marked ? "" : " (while the game runs)"));
  return false;
}

void settleSent(Game& game, const ExhibitionInfo& info) {
  const std::optional<SentEntry> entry = sentEntry(game);
  if (!entry) return;
  engine::Console& console = game.engine().console();
  if (entry->accepted) {
    // The server said it took them: nothing an info says brings them back.
    if (removeEntered(game, entry->rows))
      console.line("exhibitions: the items of the entry the server took leave the warehouse now");
    return;
  }
  if (!info.participantFlag || info.id.empty()) return;
  // An info may have left the server before the entry reached it: the entry's own answer,
  // still to come, tells.
  if (game.exchanges().onItsWay(kSentEntryKey)) {
    console.line("exhibitions: the entry sent still waits for its answer; this info does not settle it");
    return;
  }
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
