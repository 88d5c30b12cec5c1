/*
 * Tells a new player by four settings that read zero, and writes the state such a player starts
 * with. writeNewPlayerDefaults reads the top levels from the dictionary database, then stores the
 * settings and the starter items through playerAction in one transaction on the storage database.
 * Once that commits, the nonzero balance alone makes isNewPlayer answer false.
 */
#include "shell/services/new_player.h"

#include <string>

namespace vandrel {
namespace {

// The highest id of a level table, which is its top level; 1 when the table is empty.
int64_t topLevel(engine::db::Database& dictionary, const char* table) {
  auto s = dictionary.prepare(std::string("SELECT max(id) FROM ") + table);
  // max(id) over an empty table still returns one row, holding NULL, so the row check alone would
  // not catch that case. A query that yields no row also ends as level 1.
  if (s.step() != engine::db::Statement::Step::Row || s.isNull(0)) return 1;
  return s.int64(0);
}

}  // namespace

// A missing setting and one whose hash does not verify both read as the number 0, so they count
// towards new. A text never does, not even "0".
bool isNewPlayer(SettingsStore& settings) {
  for (const char* key : {"balance", "games", "luck", "energy"})
    if (!settings.getSetting(key).isZero()) return false;
  return true;
}

std::vector<ItemMeta> starterItems() {
  ItemMeta first;
  // Durability 6 falls in the normal band with factor 1, so calculateValue gives 200 x 1 x 1 =
  // 200.
  first.durability = 6;
  first.price = 200;
  first.img = "zarvell";
  first.h = 1;
  first.center = 1;
  first.weight = 1;
  first.has_value = 1;
  first.can_contain_items = 0;
  first.reputation = 1;
  first.objectLink = 0;
  first.w = 0;
  first.imageFile = "images/objects/zarvell@2x.png";
  first.drop_rate = 3;
  first.id = 1085;
  first.name = "Zarvell";
  first.group = 1;
  first.quality = 9;
  first.located_only_in_box = 1;
  first.item_amount = 1;
  first.category = 0;
  // Names the fields set above in the same order; `position` is neither set nor listed for this
  // item, unlike the second one. A field added or moved above needs the same change here.
  first.fieldOrder = {"durability",  "price",
                      "img",         "h",
                      "center",      "weight",
                      "has_value",   "can_contain_items",
                      "reputation",  "objectLink",
                      "w",           "imageFile",
                      "drop_rate",   "id",
                      "name",        "group",
                      "quality",     "located_only_in_box",
                      "item_amount", "category"};

  ItemMeta second;
  // Durability 4 is in the bad band: 10 x 0.25 x 1 = 2.5, which calculateValue rounds up to 3.
  second.durability = 4;
  second.price = 10;
  second.img = "stul5";
  second.h = 1;
  second.center = 1;
  second.category = 0;
  second.has_value = 1;
  second.can_contain_items = 0;
  second.objectLink = 0;
  second.reputation = 1;
  // Its picture is another item's; stored exactly so.
  second.imageFile = "images/objects/chernila@2x.png";
  second.w = 1;
  second.id = 500;
  second.drop_rate = 2;
  second.group = 1;
  second.name = "Стул 5";
  second.position = "14";
  second.item_amount = 1;
  second.located_only_in_box = 0;
  second.weight = 4;
  second.quality = 1;
  second.fieldOrder = {"durability",
                       "price",
                       "img",
                       "h",
                       "center",
                       "category",
                       "has_value",
                       "can_contain_items",
                       "objectLink",
                       "reputation",
                       "imageFile",
                       "w",
                       "id",
                       "drop_rate",
                       "group",
                       "name",
                       "position",
                       "item_amount",
                       "located_only_in_box",
                       "weight",
                       "quality"};
  return {first, second};
}

bool writeNewPlayerDefaults(const NewPlayerContext& ctx) {
  // Both levels are read before the transaction opens, so it spans only the work in the lambda.
  const int64_t luck = topLevel(ctx.dictionary, "luck");
  const int64_t intuition = topLevel(ctx.dictionary, "intuition");
  return playerAction(ctx.storage, [&] {
    SettingsStore& s = ctx.settings;
    s.setSetting("balance", 1000);
    s.setSetting("energy", 100);
    s.setSetting("luck", static_cast<long long>(luck));
    s.setSetting("intuition", static_cast<long long>(intuition));
    s.setSetting("subversion", static_cast<long long>(ctx.nowEpochSeconds));
    // The callback is optional; an empty std::function would throw when called.
    if (ctx.genNotification) ctx.genNotification();
    s.setSetting("tutorial_step", 1);
    for (const char* key : {"slot1", "slot2", "slot3", "slot4"}) s.setSetting(key, 0);
    for (const char* key : {"slot1_sold", "slot2_sold", "slot3_sold", "slot4_sold"})
      s.setSetting(key, 0);
    s.setSetting("slot_date", 0);
    s.setSetting("userID", 0);
    s.setSetting("userAuthType", "vk");
    s.setSetting("token", "");
    // The returned vector lives until the loop ends, so its items can be moved out one by one.
    for (auto& item : starterItems()) ctx.warehouse.insert(std::move(item));
  });
}

}  // namespace vandrel
