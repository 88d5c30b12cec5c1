#pragma once
// The local half of an entry and what makes it safe against a kill. Before the post, the
// documents database keeps what is sent (the exhibition and the four rows); the reply "ok"
// takes the rows out and the record with them, in one action. When no reply comes (the game
// was killed after the server took the entry, or the answer was lost), the next exhibition
// info tells whether the server holds the player's entry in that exhibition: the rows that
// were sent go then, or stay, and the record goes. When the exhibition entered is over by
// then, the info cannot tell: the record waits while a take-back is to come, a take-back that
// hands those items back takes the rows out as it stores its own, and the rows stay once no
// take-back is left. So a take-back can never hand back items that are still in the warehouse.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

struct ExhibitionInfo;
struct PrizeRow;

struct SentEntry {
  std::string exhibition;     // the exhibition_id sent
  std::vector<int64_t> rows;  // the warehouse rows sent
  bool accepted = false;      // the server took it, but the rows could not be removed yet
};

// The settings key the record is kept under while what became of the entry is unknown.
inline constexpr const char* kSentEntryKey = "exhibition_sent";

// While the record waits, the rows it names are out of every warehouse read (warehouse_rows.h):
// no sale, store, count or picker can use what the server may hold. A refusal or a settle that
// drops the record brings them back; the answer "ok" takes them out.
std::vector<int64_t> heldRows(Game& game);
void holdSentRows(Game& game);

// The record waiting, if any. A damaged one is dropped with a console line.
std::optional<SentEntry> sentEntry(Game& game);

// Written just before the post; false, with one console line, when the entry must not be sent:
// the write failed, or an earlier entry's record still waits (for its answer, or for its
// take-back). One record holds one entry, so the rows held are always the ones it names.
bool recordSent(Game& game, const SentEntry& entry);
// The entry was refused: its own record goes, the rows stay.
void forgetSent(Game& game);

// An accepted entry: the rows sent leave the warehouse, and the record with them, in one
// action. False, with one console line, when a write failed: nothing is removed then, and the
// record stays marked as accepted (on record in an action of its own, and in the game's
// exchanges while it runs, in case that write fails too), so the next visit removes the rows.
bool removeEntered(Game& game, const std::vector<int64_t>& rowIds);

// What an exhibition info tells of the record waiting. An accepted one's rows go whatever the
// info says. Otherwise nothing without a JSON-number `is_participant` and an `id`; for that
// exhibition, 0 keeps the rows and any other number takes them out, and the record goes. For
// another one (the exhibition entered is over and the info cannot tell) the record waits while
// `redeem_available` is 1 or a prize handed out waits to be stored (prize_redeem.h); otherwise
// it goes and the rows stay. While the entry's own answer is still to come, no info settles it:
// the info may have left the server before the entry reached it.
void settleSent(Game& game, const ExhibitionInfo& info);

enum class TakeBack {
  None,     // no record waits, or the items are not the ones it holds
  Removed,  // the rows it holds went, and the record with them
  Failed,   // a write failed: the caller's action must not stand
};
// Inside the action that stores a take-back's items: when they include every row the record
// holds (the same item at the same durability; the server gives its own ids back), the server
// had that entry, so those rows go and the record with them. Items that are not all of them
// change nothing: the next info settles the record.
TakeBack removeTakenBack(Game& game, const std::vector<PrizeRow>& items);

}  // namespace vandrel::exhibitions
