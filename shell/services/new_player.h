#pragma once
// Recognising a new player and the state such a player starts with, including the two items
// already waiting in the warehouse.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/db/sqlite.h"
#include "shell/services/item.h"
#include "shell/services/player_action.h"
#include "shell/services/settings_store.h"
#include "shell/services/warehouse_rows.h"

namespace vandrel {

// New when `balance`, `games`, `luck` and `energy` all read 0.
bool isNewPlayer(SettingsStore& settings);

// The two starter items, fields in the order they are stored.
std::vector<ItemMeta> starterItems();

struct NewPlayerContext {
  engine::db::Database& storage;  // the documents database the two below write to
  SettingsStore& settings;
  engine::db::Database& dictionary;
  WarehouseRows& warehouse;
  int64_t nowEpochSeconds;
  std::function<void()> genNotification;  // the energy notification, an hour ahead
};

// Writes the defaults in their order, then inserts the two starter rows, all as one
// transaction: a start cut short leaves the player new, never half set up. False when nothing
// was kept.
bool writeNewPlayerDefaults(const NewPlayerContext& ctx);

}  // namespace vandrel
