#pragma once
// What an accepted redeem gives the player, written as one player action: the energy and
// reputation, the records of `items` as warehouse rows (each hashed on its own text) and,
// only when `items` came, the trophy of the won exhibition.
#include "exhibitions/exhibition_records.h"

namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

// The reply with only the records whose item the dictionary knows, in that item's category;
// the others are counted among the dropped.
RedeemReply keepKnownItems(Game& game, RedeemReply reply);

// False when nothing was kept (the console says why): also when a total would leave the range
// the delivery keeps.
bool applyRedeem(Game& game, const RedeemReply& reply);

}  // namespace vandrel::exhibitions
