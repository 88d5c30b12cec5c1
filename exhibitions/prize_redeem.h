#pragma once
// What an accepted redeem gives the player, written as one player action: the energy and
// reputation, the records of `items` as warehouse rows (each hashed on its own text) and,
// only when `items` came, the trophy of the won exhibition.
#include "exhibitions/exhibition_records.h"

namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

// False when nothing was kept (the console says why).
bool applyRedeem(Game& game, const RedeemReply& reply);

// Entered rows leave the warehouse together; false when none left.
bool removeEntered(Game& game, const std::vector<int64_t>& rowIds);

}  // namespace vandrel::exhibitions
