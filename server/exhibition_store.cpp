/*
 * Runs exhibitions one after another in SQLite with no timer: time moves on only when a request
 * comes in. view, enter, vote and redeem each take the database lock, open a transaction and call
 * roll(), which closes an exhibition whose time is up and starts the next. Whatever they do
 * afterwards therefore sees a running exhibition. An early return without a commit undoes
 * everything, roll()'s work included. Entries are ranked by votes and then by id, both in the
 * places shown and in the choice of a winner.
 */
#include "server/exhibition_store.h"

#include <algorithm>

#include "engine/json/json.h"
#include "server/database.h"
#include "server/exhibition_seed.h"

namespace vandrel::server {

namespace {

// Two items with ids 282 and 281 and durabilities 9 and 7 become [[282,9],[281,7]], the form
// shownItems() reads back.
std::string shownText(const std::vector<ShownItem>& items) {
  engine::Json list = engine::Json::array();
  for (const ShownItem& i : items) list.push_back({i.itemId, i.durability});
  return engine::dumpJson(list);
}

// Written by enter() alone, so it reads back whole; a damaged row shows no items.
std::vector<ShownItem> shownItems(const std::string& text) {
  std::vector<ShownItem> items;
  auto list = engine::parseJson(text);
  if (!list || !list->is_array()) return items;
  for (const auto& pair : *list)
    if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer())
      items.push_back({pair[0].get<std::int64_t>(), pair[1].get<std::int64_t>()});
  return items;
}

// True means that the statement ran, not that a row was added: a second entry of the same player
// is skipped without an error. A caller that needs to know looks at sqlite3_changes.
bool insertEntry(Database& db, std::int64_t exhibitionId, std::string_view player, std::string_view name,
                 const std::vector<ShownItem>& items, std::string_view records) {
  Statement insert(db,
                   "INSERT INTO exhibition_entries (exhibition_id, player, name, items_short, items)"
                   " VALUES (?, ?, ?, ?, ?) ON CONFLICT(exhibition_id, player) DO NOTHING");
  return insert.bind(exhibitionId).bind(player).bind(name).bind(shownText(items)).bind(records).run();
}

}  // namespace

// The first identity that is neither empty nor "0" counts, in the order vk, gc, gp. With vk "0"
// and gc "77" the key is "gc:77". The prefix keeps equal numbers of different kinds apart; an
// empty key means no identity. Keys are stored with entries and votes, so another order or prefix
// would cut players off from their rows.
std::string playerKey(std::string_view vk, std::string_view gc, std::string_view gp) {
  const std::pair<const char*, std::string_view> ids[] = {{"vk:", vk}, {"gc:", gc}, {"gp:", gp}};
  for (const auto& [prefix, id] : ids)
    if (!id.empty() && id != "0") return prefix + std::string(id);
  return {};
}

ExhibitionStore::ExhibitionStore(Database& db, std::int64_t lengthSeconds, Clock now)
    : db_(db), length_(lengthSeconds), now_(std::move(now)) {
  // The constraints carry the rules of play: UNIQUE allows a player one entry per exhibition, and
  // the votes' primary key allows a voter one vote per entry, though votes for several entries. A
  // winner of 0 stands for none, as generated entry ids start at 1.
  ready_ = db_.exec(
      "CREATE TABLE IF NOT EXISTS exhibitions ("
      " id INTEGER PRIMARY KEY,"
      " ends_at INTEGER NOT NULL,"
      " prize_energy INTEGER NOT NULL,"
      " prize_reputation INTEGER NOT NULL,"
      " finished INTEGER NOT NULL DEFAULT 0,"
      " winner INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE IF NOT EXISTS exhibition_entries ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " exhibition_id INTEGER NOT NULL,"
      " player TEXT NOT NULL,"
      " name TEXT NOT NULL,"
      " items_short TEXT NOT NULL,"
      " items TEXT NOT NULL,"
      " handed_back INTEGER NOT NULL DEFAULT 0,"
      " UNIQUE (exhibition_id, player));"
      "CREATE TABLE IF NOT EXISTS exhibition_votes ("
      " entry_id INTEGER NOT NULL,"
      " voter TEXT NOT NULL,"
      " PRIMARY KEY (entry_id, voter));");
}

// Must be called with the lock held and a transaction open, since closing one exhibition and
// starting the next are separate writes that have to take effect together. On nullopt the caller
// returns without committing.
std::optional<ExhibitionStore::Running> ExhibitionStore::roll() {
  const std::int64_t now = now_();
  std::optional<Running> last;
  bool finished = false;
  // The first pass may find an empty table and seed it; the second reads back what was seeded. A
  // table still empty then counts as a failure, so the loop cannot seed twice.
  for (int pass = 0; pass < 2 && !last; ++pass) {
    Statement select(db_, "SELECT id, ends_at, prize_energy, prize_reputation, finished FROM exhibitions"
                          " ORDER BY id DESC LIMIT 1");
    if (select.step()) {
      last = Running{select.integer(0), select.integer(1), select.integer(2), select.integer(3)};
      finished = select.integer(4) != 0;
    } else if (select.failed() || pass > 0 || !seed(now)) {
      return std::nullopt;
    }
  }
  if (!last || last->endsAt > now) return last;
  if (!finished && !finish(last->id)) return std::nullopt;
  // The next follows on; after a longer stop of the server it starts now.
  Running next{last->id + 1, last->endsAt + length_, kPrizeEnergy, kPrizeReputation};
  // With a length of 100 and an end at 1000, a call at 1050 gives the next exhibition an end at
  // 1100. A call at 1250 finds 1100 past as well and sets 1350, so no exhibitions are made up for
  // the time between.
  if (next.endsAt <= now) next.endsAt = now + length_;
  Statement start(db_, "INSERT INTO exhibitions (id, ends_at, prize_energy, prize_reputation) VALUES (?, ?, ?, ?)");
  if (!start.bind(next.id).bind(next.endsAt).bind(next.prizeEnergy).bind(next.prizeReputation).run())
    return std::nullopt;
  return next;
}

bool ExhibitionStore::finish(std::int64_t exhibitionId) {
  // The most votes wins, the earlier entry on a tie; without a single vote nobody wins.
  Statement best(db_,
                 "SELECT e.id FROM exhibition_entries e JOIN exhibition_votes v ON v.entry_id = e.id"
                 " WHERE e.exhibition_id = ? GROUP BY e.id ORDER BY COUNT(*) DESC, e.id ASC LIMIT 1");
  // step() is false both when no entry has a vote and on an error; failed() tells the two apart,
  // so that an error is not recorded as an exhibition nobody won.
  const bool found = best.bind(exhibitionId).step();
  if (best.failed()) return false;
  Statement end(db_, "UPDATE exhibitions SET finished = 1, winner = ? WHERE id = ?");
  return end.bind(found ? best.integer(0) : 0).bind(exhibitionId).run();
}

bool ExhibitionStore::seed(std::int64_t now) {
  // One ended exhibition for the last winner, and a running one with a few entries and votes.
  Statement past(db_, "INSERT INTO exhibitions (id, ends_at, prize_energy, prize_reputation, finished)"
                      " VALUES (1, ?, ?, ?, 1)");
  if (!past.bind(now).bind(kPrizeEnergy).bind(kPrizeReputation).run()) return false;
  Statement running(db_, "INSERT INTO exhibitions (id, ends_at, prize_energy, prize_reputation) VALUES (2, ?, ?, ?)");
  if (!running.bind(now + length_).bind(kPrizeEnergy).bind(kPrizeReputation).run()) return false;
  for (const SeedEntry& s : seedEntries()) {
    // playerKey() makes only keys that start with vk:, gc: or gp:, so no request can act as a
    // seeded player or redeem a seeded entry.
    const std::string player = "seed:" + std::string(s.name);
    std::vector<ShownItem> items;
    for (const auto& [id, durability] : s.items) items.push_back({id, durability});
    if (!insertEntry(db_, s.exhibition, player, s.name, items, "[]")) return false;
    // Has to be read before the votes go in, because each of those inserts replaces the
    // connection's last row id.
    const std::int64_t entry = sqlite3_last_insert_rowid(db_.handle());
    for (int v = 0; v < s.votes; ++v) {
      Statement vote(db_, "INSERT INTO exhibition_votes (entry_id, voter) VALUES (?, ?)");
      if (!vote.bind(entry).bind("seed:voter" + std::to_string(v)).run()) return false;
    }
  }
  // The winner is worked out last because it depends on the votes inserted above.
  return finish(1);
}

std::vector<ExhibitionEntry> ExhibitionStore::entriesOf(std::int64_t exhibitionId, std::string_view viewer) {
  std::vector<ExhibitionEntry> entries;
  // The LEFT JOIN keeps entries without votes. Counting v.entry_id instead of rows gives them 0,
  // and COALESCE turns their missing MAX into "not voted".
  Statement select(db_,
                   "SELECT e.id, e.name, e.items_short, COUNT(v.entry_id), COALESCE(MAX(v.voter = ?2), 0),"
                   " e.player = ?2"
                   " FROM exhibition_entries e LEFT JOIN exhibition_votes v ON v.entry_id = e.id"
                   " WHERE e.exhibition_id = ?1 GROUP BY e.id ORDER BY e.id");
  // The parameters are numbered in the SQL, so the exhibition is bound first although ?2 appears
  // earlier in the text.
  select.bind(exhibitionId).bind(viewer);
  while (select.step())
    entries.push_back({select.integer(0), select.text(1).value_or(""), shownItems(select.text(2).value_or("")),
                       select.integer(3), select.integer(4) != 0, select.integer(5) != 0});
  // Ranks pointers, so the entries themselves stay in id order, which vote() relies on for its
  // index. The stable sort leaves ties to the earlier entry, as finish() does: votes of 2, 5 and 2
  // give places 2, 1 and 3.
  std::vector<ExhibitionEntry*> ranked;
  for (ExhibitionEntry& e : entries) ranked.push_back(&e);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const ExhibitionEntry* a, const ExhibitionEntry* b) { return a->votes > b->votes; });
  for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i]->place = static_cast<std::int64_t>(i) + 1;
  return entries;
}

std::optional<ExhibitionView> ExhibitionStore::view(std::string_view viewer) {
  auto lock = db_.lock();
  Transaction transaction(db_);
  if (!transaction.began()) return std::nullopt;
  auto running = roll();
  if (!running) return std::nullopt;

  ExhibitionView v;
  v.id = running->id;
  v.timeLeft = running->endsAt - now_();
  v.prizeEnergy = running->prizeEnergy;
  v.prizeReputation = running->prizeReputation;
  v.participants = entriesOf(running->id, viewer);
  std::vector<const ExhibitionEntry*> ranked;
  for (const ExhibitionEntry& e : v.participants) ranked.push_back(&e);
  std::sort(ranked.begin(), ranked.end(), [](auto* a, auto* b) { return a->place < b->place; });
  for (std::size_t i = 0; i < ranked.size() && i < 5; ++i) v.top5.push_back(ranked[i]->name);

  // An exhibition nobody won has no entry to join, so the name comes from the latest one that did
  // have a winner.
  Statement last(db_,
                 "SELECT e.name FROM exhibitions x JOIN exhibition_entries e ON e.id = x.winner"
                 " WHERE x.finished = 1 ORDER BY x.id DESC LIMIT 1");
  if (last.step()) v.lastWinner = last.text(0).value_or("");

  if (!viewer.empty()) {
    Statement mine(db_, "SELECT 1 FROM exhibition_entries WHERE exhibition_id = ? AND player = ?");
    v.isParticipant = mine.bind(running->id).bind(viewer).step();
    // Picks the same entry as redeem() does, the oldest one not yet handed back, so isWinner
    // speaks of what the next redeem will give. The two queries have to change together.
    Statement pending(db_,
                      "SELECT e.id, x.winner FROM exhibition_entries e JOIN exhibitions x ON x.id = e.exhibition_id"
                      " WHERE e.player = ? AND x.finished = 1 AND e.handed_back = 0 ORDER BY e.id LIMIT 1");
    if (pending.bind(viewer).step()) {
      v.redeemAvailable = true;
      v.isWinner = pending.integer(0) == pending.integer(1);
    }
    Statement wins(db_,
                   "SELECT COUNT(*) FROM exhibitions x JOIN exhibition_entries e ON e.id = x.winner"
                   " WHERE x.finished = 1 AND e.player = ?");
    if (wins.bind(viewer).step()) v.wincount = wins.integer(0);
  }
  // Even a view commits, because roll() may have seeded the tables or started an exhibition.
  if (!transaction.commit()) return std::nullopt;
  return v;
}

ExhibitionStore::Result ExhibitionStore::enter(std::string_view player, std::string_view name,
                                               std::int64_t exhibitionId, const std::vector<ShownItem>& items,
                                               std::string_view records, std::string& why) {
  auto lock = db_.lock();
  Transaction transaction(db_);
  if (!transaction.began()) return Result::Failed;
  auto running = roll();
  if (!running) return Result::Failed;
  if (exhibitionId != running->id) {
    why = "not the running exhibition";
    // A refusal commits too, to keep what roll() did; only a failure lets the transaction roll
    // back.
    return transaction.commit() ? Result::Refused : Result::Failed;
  }
  Statement count(db_, "SELECT COUNT(*) FROM exhibition_entries WHERE exhibition_id = ?");
  if (!count.bind(running->id).step()) return Result::Failed;
  if (count.integer(0) >= kMaxEntries) {
    why = "the exhibition is full";
    return transaction.commit() ? Result::Refused : Result::Failed;
  }
  if (!insertEntry(db_, running->id, player, name, items, records)) return Result::Failed;
  // The count is 1 for a new row and 0 when the player already had one. It belongs to the latest
  // write, so no other may come between.
  const bool added = sqlite3_changes(db_.handle()) == 1;
  if (!added) why = "already entered";
  if (!transaction.commit()) return Result::Failed;
  return added ? Result::Ok : Result::Refused;
}

ExhibitionStore::Result ExhibitionStore::vote(std::string_view voter, std::int64_t exhibitionId, std::int64_t index,
                                              std::int64_t collectionId, std::string& why) {
  auto lock = db_.lock();
  Transaction transaction(db_);
  if (!transaction.began()) return Result::Failed;
  auto running = roll();
  if (!running) return Result::Failed;
  const std::vector<ExhibitionEntry> entries = entriesOf(running->id, voter);
  const auto count = static_cast<std::int64_t>(entries.size());
  if (exhibitionId != running->id) {
    why = "not the running exhibition";
  } else if (index < 1 || index > count) {
    why = "no entry at that index";
  } else if (entries[static_cast<std::size_t>(index - 1)].id != collectionId) {
    why = "the index and the collection id name different entries";
  } else if (entries[static_cast<std::size_t>(index - 1)].viewersOwn) {
    why = "one's own entry";
  } else {
    Statement insert(db_, "INSERT INTO exhibition_votes (entry_id, voter) VALUES (?, ?) ON CONFLICT DO NOTHING");
    if (!insert.bind(collectionId).bind(voter).run()) return Result::Failed;
    if (sqlite3_changes(db_.handle()) == 0) why = "already voted";
  }
  if (!transaction.commit()) return Result::Failed;
  // The outcome is read from why, so the caller must pass it in empty; leftover text would turn a
  // counted vote into a refusal.
  return why.empty() ? Result::Ok : Result::Refused;
}

// Hands back one entry per call, the oldest first, so a player with several ended entries calls
// again for each. Result starts as Failed, which lets the error paths return without setting it.
std::optional<Handout> ExhibitionStore::redeem(std::string_view player, Result& result) {
  result = Result::Failed;
  auto lock = db_.lock();
  Transaction transaction(db_);
  if (!transaction.began() || !roll()) return std::nullopt;
  Statement pending(db_,
                    "SELECT e.id, e.items, x.id, x.winner, x.prize_energy, x.prize_reputation"
                    " FROM exhibition_entries e JOIN exhibitions x ON x.id = e.exhibition_id"
                    " WHERE e.player = ? AND x.finished = 1 AND e.handed_back = 0 ORDER BY e.id LIMIT 1");
  if (!pending.bind(player).step()) {
    if (pending.failed()) return std::nullopt;
    result = transaction.commit() ? Result::Refused : Result::Failed;
    return std::nullopt;
  }
  const std::int64_t entry = pending.integer(0);
  Handout out;
  out.items = pending.text(1).value_or("[]");
  // Prizes go to the winning entry alone, and its trophy is the id of the exhibition; other
  // entries get just their items back.
  if (pending.integer(3) == entry) {
    out.trophy = pending.integer(2);
    out.energy = pending.integer(4);
    out.reputation = pending.integer(5);
  }
  Statement done(db_, "UPDATE exhibition_entries SET handed_back = 1 WHERE id = ?");
  // The handout leaves only after the mark is committed. If either step fails, the entry stays
  // pending and can be asked for again.
  if (!done.bind(entry).run() || !transaction.commit()) return std::nullopt;
  result = Result::Ok;
  return out;
}

}  // namespace vandrel::server
