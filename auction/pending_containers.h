#pragma once
// A container won and paid for but not yet settled lives in the documents database too, in
// table `pending_containers`, so that a game killed (or left) during the unpacking does not
// leave the player paying for nothing. The row is written in the action that pays the win,
// rewritten in each action that takes an item out (a sale, a store, sell all), and removed in
// the settlement's; the next start settles whatever rows are left as the top bar's menu would
// have: everything still in the container sold at its value, then the settlement's reputation.
//
//   PendingContainer left{.pricePaid = 120, .items = containerItems(objects)};
//   playerAction(db, [&] { pay(); id = keepPendingContainer(game, left); });
//   ...
//   settlePendingContainers(game);  // at start
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "auction/auction_engine.h"
#include "shell/services/item.h"

namespace engine::db {
class Database;
}

namespace vandrel {
class Game;
}

namespace vandrel::auction {

struct PendingContainer {
  int64_t id = 0;  // the row; 0 before it is first stored
  int64_t pricePaid = 0;
  int64_t receivedSum = 0;
  bool online = false;  // the settlement's rule
  // What is still to be sold or stored: in a cell, on its way to one, or not yet opened.
  std::vector<ItemMeta> items;
};

// Everything a container hands to the sorting cells once opened, in the order of its objects:
// each object that is no box, each content of a box, and a box of value itself after its
// contents (a box without value only disappears).
std::vector<ItemMeta> containerItems(const ObjectArray& objects);

// The record as stored, and back; nothing for a text that is not one.
std::string encodePendingContainer(const PendingContainer& c);
std::optional<PendingContainer> decodePendingContainer(std::string_view text);

// Makes the table where it is missing (the first new row does).
bool createPendingContainers(engine::db::Database& storage);
// A new row (id 0) or the row rewritten; the row's id, or nothing when the write failed. Meant
// inside the player action that pays or takes items out, so both stay or neither.
std::optional<int64_t> keepPendingContainer(Game& game, const PendingContainer& c);
bool removePendingContainer(Game& game, int64_t id);

// What settling a container brings: what is left sold at its value, the coins of the whole
// unpacking, the profit and the reputation change of the settlement's rule.
struct PendingSettlement {
  int64_t sale = 0, receivedSum = 0, profit = 0, reputation = 0;
};
PendingSettlement pendingSettlement(const PendingContainer& c);

// At start: settles every container an earlier run left, each in one action (the sale, the
// reputation and the row's removal), with a console line. A row that does not verify or does
// not decode is left as it is, with a console line.
void settlePendingContainers(Game& game);

}  // namespace vandrel::auction
