/*
 * Keeps what is left of a paid container as a row of JSON text with its hash, and turns leftover
 * rows into coins and reputation at start. Writing encodes the container and hashes that text;
 * settling hashes the stored text again and decodes it only when both agree. The insert, update
 * and delete open no transaction of their own, so the caller's player action has to group them
 * with the change of money they belong to.
 */
#include "auction/pending_containers.h"

#include "auction/unpacking_figures.h"
#include "engine/core/saturating.h"
#include "engine/db/sqlite.h"
#include "engine/engine.h"
#include "engine/json/json.h"
#include "engine/json/number_text.h"
#include "shell/game.h"
#include "shell/services/item_value.h"
#include "shell/services/player_action.h"

namespace vandrel::auction {

namespace {

// SQLite's automatic ids start at 1, which leaves 0 free to mean a container not stored yet.
constexpr const char* kTable = R"sql(
CREATE TABLE IF NOT EXISTS pending_containers (id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT,
  hash TEXT);
)sql";

// A missing field and one of the wrong type both give nothing, so the decoder can reject either
// with a single test.
std::optional<int64_t> wholeField(const engine::OrderedJson& json, const char* field) {
  auto it = json.find(field);
  const std::optional<double> n = it == json.end() ? std::nullopt : engine::jsonNumber(*it);
  return n ? engine::wholeInt64(*n) : std::nullopt;
}

}  // namespace

// A box with two contents and `has_value` 1 gives three items, the box last; with any other
// `has_value` it gives two.
std::vector<ItemMeta> containerItems(const ObjectArray& objects) {
  std::vector<ItemMeta> items;
  for (const ContainerObject& o : objects) {
    if (!o.meta.attach) {
      items.push_back(o.meta);
      continue;
    }
    for (ItemMeta content : *o.meta.attach) {
      // Set on a copy, so the laid-out objects keep their own picture paths.
      content.imageFile = boxItemImagePath(content);
      items.push_back(std::move(content));
    }
    if (o.meta.has_value == 1) items.push_back(o.meta);
  }
  for (ItemMeta& m : items) m.objectLink = 0;
  return items;
}

// A container bought for 120 with nothing left in it becomes
// `{"pricePaid":120,"receivedSum":0,"online":0,"items":[]}`. The field names have to match those
// the decoder looks up.
std::string encodePendingContainer(const PendingContainer& c) {
  std::string text = "{\"pricePaid\":" + std::to_string(c.pricePaid) +
                     ",\"receivedSum\":" + std::to_string(c.receivedSum) +
                     ",\"online\":" + (c.online ? "1" : "0") + ",\"items\":[";
  for (size_t i = 0; i < c.items.size(); ++i) text += (i ? "," : "") + encodeItemMeta(c.items[i]);
  return text + "]}";
}

std::optional<PendingContainer> decodePendingContainer(std::string_view text) {
  // Ordered, so that each item's fields keep the order they were written in.
  const std::optional<engine::OrderedJson> json = engine::parseOrderedJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  const std::optional<int64_t> price = wholeField(*json, "pricePaid"),
                               received = wholeField(*json, "receivedSum"),
                               online = wholeField(*json, "online");
  auto items = json->find("items");
  if (!price || !received || !online || items == json->end() || !items->is_array())
    return std::nullopt;
  // The `id` stays 0, as the text does not hold it; the row's own column does.
  PendingContainer c;
  c.pricePaid = *price;
  c.receivedSum = *received;
  c.online = *online != 0;
  for (const engine::OrderedJson& item : *items) {
    // `decodeItemMeta` reads text, so each element is written out again first. One bad item
    // rejects the whole record, so a container is never settled with part of its items missing.
    std::optional<ItemMeta> meta =
        item.is_object() ? decodeItemMeta(engine::dumpJson(item)) : std::nullopt;
    if (!meta) return std::nullopt;
    c.items.push_back(std::move(*meta));
  }
  return c;
}

bool createPendingContainers(engine::db::Database& storage) {
  return storage.exec(kTable);
}

// The container passed in is not changed, so the caller has to put the returned id into it before
// the next write; with `id` still 0 that write would insert a second row.
std::optional<int64_t> keepPendingContainer(Game& game, const PendingContainer& c) {
  engine::db::Database& db = game.db_storage();
  const std::string text = encodePendingContainer(c);
  // Taken over the very text that is stored, since settling compares it with a hash of the stored
  // text.
  const std::string hash = game.integrity().enhash(text);
  if (c.id == 0) {
    // Made with the first container the player pays for, so a player who never won has none.
    if (!createPendingContainers(db)) return std::nullopt;
    auto insert = db.prepare("INSERT INTO pending_containers (record, hash) VALUES (?1, ?2)");
    if (!insert.valid() || !insert.bind(1, text).bind(2, hash).run()) return std::nullopt;
    return db.lastInsertRowId();
  }
  auto update = db.prepare("UPDATE pending_containers SET record = ?1, hash = ?2 WHERE id = ?3");
  if (!update.valid() || !update.bind(1, text).bind(2, hash).bind(3, c.id).run())
    return std::nullopt;
  return c.id;
}

bool removePendingContainer(Game& game, int64_t id) {
  auto remove = game.db_storage().prepare("DELETE FROM pending_containers WHERE id = ?1");
  return remove.valid() && remove.bind(1, id).run();
}

// With 120 paid, 50 already received and items worth 40 and 60 left, the sale is 100, the received
// sum 150 and the profit 30. The reputation follows from the profit, so it comes last.
PendingSettlement pendingSettlement(const PendingContainer& c) {
  PendingSettlement s;
  // Held at the 64-bit range's ends, however many items of whatever value the row holds.
  for (const ItemMeta& m : c.items) s.sale = engine::saturatingAdd(s.sale, calculateValue(m));
  s.receivedSum = engine::saturatingAdd(c.receivedSum, s.sale);
  s.profit = engine::saturatingSubtract(s.receivedSum, c.pricePaid);
  s.reputation = settlementReputationChange(s.profit, c.online);
  return s;
}

void settlePendingContainers(Game& game) {
  engine::db::Database& db = game.db_storage();
  engine::Console& console = game.engine().console();
  // Asked first because the table exists only once a container has been paid for, and a query on a
  // missing table would fail to prepare.
  auto table = db.prepare(
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'pending_containers'");
  if (table.step() != engine::db::Statement::Step::Row || table.int64(0) == 0) return;
  struct Row {
    int64_t id;
    std::string record, hash;
  };
  // All rows are read before any is settled, as each settlement deletes from the table being read.
  std::vector<Row> rows;
  auto read = db.prepare("SELECT id, record, hash FROM pending_containers ORDER BY id");
  while (read.step() == engine::db::Statement::Step::Row)
    rows.push_back({read.int64(0), read.text(1), read.text(2)});
  for (const Row& row : rows) {
    const std::string which = "a container left unpacked (" + std::to_string(row.id) + ")";
    std::optional<PendingContainer> c = game.integrity().enhash(row.record) == row.hash
                                            ? decodePendingContainer(row.record)
                                            : std::nullopt;
    if (!c) {
      console.line("unpacking: " + which + " does not verify or decode; it is left as it is");
      continue;
    }
    const PendingSettlement s = pendingSettlement(*c);
    // The sale, the reputation and the row's removal share one action: paid without the removal,
    // the same container would be sold again at the next start.
    const bool settled = playerAction(db, [&] {
      game.setSetting("balance", engine::saturatingAdd(game.getSetting("balance").toInt(), s.sale));
      game.setSetting("reputation",
                      engine::saturatingAdd(game.getSetting("reputation").toInt(), s.reputation));
      removePendingContainer(game, row.id);
    });
    if (!settled) {
      console.line("unpacking: " + which + " could not be settled; it waits for the next start");
      // One row's failure does not hold up the rows after it.
      continue;
    }
    console.line("unpacking: " + which + " settled: " + std::to_string(c->items.size()) +
                 " items sold for " + std::to_string(s.sale) + " coins, reputation " +
                 std::to_string(s.reputation));
  }
}

}  // namespace vandrel::auction
