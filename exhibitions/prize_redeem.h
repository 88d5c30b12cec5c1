#pragma once
// What an accepted redeem gives the player, written as one player action: the energy and
// reputation, the records of `items` as warehouse rows (each hashed on its own text) and,
// only when `items` came, the trophy of the won exhibition. The server has handed it out by
// then, so a prize that cannot be written is kept (its reply's text under kKeptPrizeKey, and in
// the game's exchanges while it runs) and written at the next visit.
#include <functional>
#include <string_view>

#include "exhibitions/exhibition_records.h"

namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

// The reply with only the records whose item the dictionary knows, in that item's category;
// the others are counted among the dropped.
RedeemReply keepKnownItems(Game& game, RedeemReply reply);

// The settings key of a prize handed out that could not be written yet.
inline constexpr const char* kKeptPrizeKey = "exhibition_prize";

enum class PrizeStored {
  Stored,
  Refused,  // a total would leave the range the delivery keeps (the console says so)
  Failed,   // a write failed: nothing of it is kept
};
// Writes the reply in one action, with alsoInside (when given) in the same action. Items that
// hand back an entry sent without an answer take its rows out in it too (sent_entry.h).
PrizeStored applyRedeem(Game& game, const RedeemReply& reply,
                        const std::function<void()>& alsoInside = {});

// The text of an accepted redeem reply: read, checked and written; true when it was stored.
// One that could not be written is kept for the next visit (one console line).
bool keepPrize(Game& game, std::string_view body);
// At a visit: a prize kept earlier is written now, and its record goes with it.
void storeKeptPrize(Game& game);
// Whether a prize handed out waits to be written.
bool prizeKept(Game& game);

}  // namespace vandrel::exhibitions
