#pragma once
// Shared formulas over items: condition band, value amount, sale values, warehouse capacity
// and the leaderboard's level helpers.
#include <cstdint>
#include <string_view>

#include "shell/services/item.h"
#include "shell/services/setting_value.h"

namespace vandrel {

enum class ConditionBand { Bad, Normal, Good };

// Bad below durability 5, normal from 5 to 7, good above 7.
ConditionBand conditionBand(int64_t durability);
// The condition sprite's name: "bad", "normal" or "good".
std::string_view conditionSprite(ConditionBand band);
// 0.25, 1 or 1.15.
double valueFactor(ConditionBand band);

// item_amount; 1 when that is 0 or the item is a box; 0 when it has no value.
int64_t valueAmount(const ItemRecord& item);

// Price by condition and amount, rounded up, at least 1.
int64_t calculateValue(const ItemMeta& meta);
// The same in good condition.
int64_t calculateValueIdeal(const ItemMeta& meta);

// What the expert calls the item's ideal price: price x 1.25 x 1.2 x value amount in double
// precision, rounded up (0 for a worthless item). The appraisal shows it; the repair prices
// from it.
int64_t idealPrice(const ItemRecord& item);

// General-storage cells of the warehouse.
int getAvailableCells();

// Score needed for a level: 4 L² / log10(10 L), rounded down. The level may be numeric text.
int64_t showScoreForLevel(const SettingValue& level);
// The car picture for a level: L / 5 rounded up.
int64_t showCar(const SettingValue& level);

}  // namespace vandrel
