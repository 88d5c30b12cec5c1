#pragma once
// One player action that writes several settings or warehouse rows (a start as a new player,
// an auction result, a sale, a purchase, a repair, an exhibition entry or prize): all of its
// writes stay, or none of them, also when the game is killed half-way or one write fails.
//
//   const bool done = playerAction(game.db_storage(), [&] {
//     game.setSetting("balance", balance - price);
//     game.warehouse().insert(item);
//   });
//   if (done) ...show the result...
//
// Only the writes go inside: what the screen shows and what it sends follow from the result.
#include <functional>

#include "engine/db/sqlite.h"

namespace vandrel {

// Runs writes inside one transaction on the documents database. False, with nothing kept, when
// the transaction cannot begin (the writes do not run then) or any statement in it failed.
bool playerAction(engine::db::Database& storage, const std::function<void()>& writes);
// The same for writes that tell whether each went in: false from writes undoes them all too,
// also for a write whose statement could not even be prepared.
bool checkedPlayerAction(engine::db::Database& storage, const std::function<bool()>& writes);

}  // namespace vandrel
