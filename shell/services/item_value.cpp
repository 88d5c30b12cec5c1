#include "shell/services/item_value.h"

#include <cmath>

#include "engine/json/number_text.h"

namespace vandrel {
namespace {

// In double precision, price times factor first, then the amount, rounded up only at the end.
int64_t valueAt(const ItemMeta& meta, ConditionBand band) {
  const double product = static_cast<double>(meta.price) * valueFactor(band) *
                         static_cast<double>(valueAmount(meta));
  // Held at the 64-bit range's ends: a price from outside may be any size.
  const int64_t value = engine::clampToInt64(std::ceil(product));
  return value == 0 ? 1 : value;
}

// A level given as a number or numeric text; NaN when it is neither.
double levelNumber(const SettingValue& level) {
  if (level.isNumber()) return level.toNumber();
  return engine::parseNumber(level.toText()).value_or(std::nan(""));
}

int64_t wholeOrZero(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 9.0e18) return 0;
  return static_cast<int64_t>(v);
}

}  // namespace

ConditionBand conditionBand(int64_t durability) {
  if (durability < 5) return ConditionBand::Bad;
  if (durability <= 7) return ConditionBand::Normal;
  return ConditionBand::Good;
}

std::string_view conditionSprite(ConditionBand band) {
  switch (band) {
    case ConditionBand::Bad:
      return "bad";
    case ConditionBand::Normal:
      return "normal";
    case ConditionBand::Good:
      return "good";
  }
  return "normal";
}

double valueFactor(ConditionBand band) {
  switch (band) {
    case ConditionBand::Bad:
      return 0.25;
    case ConditionBand::Normal:
      return 1.0;
    case ConditionBand::Good:
      return 1.15;
  }
  return 1.0;
}

int64_t valueAmount(const ItemRecord& item) {
  int64_t amount = item.item_amount;
  if (amount == 0) amount = 1;
  if (item.can_contain_items == 1) amount = 1;
  if (item.has_value == 0) amount = 0;
  return amount;
}

int64_t calculateValue(const ItemMeta& meta) {
  return valueAt(meta, conditionBand(meta.durability));
}

int64_t calculateValueIdeal(const ItemMeta& meta) {
  return valueAt(meta, ConditionBand::Good);
}

int64_t idealPrice(const ItemRecord& item) {
  const double product = static_cast<double>(item.price) * 1.25 * 1.2 * static_cast<double>(valueAmount(item));
  return engine::clampToInt64(std::ceil(product));
}

int getAvailableCells() {
  return 60;
}

int64_t showScoreForLevel(const SettingValue& level) {
  const double l = levelNumber(level);
  return wholeOrZero(std::floor(4 * l * l / std::log10(10 * l)));
}

int64_t showCar(const SettingValue& level) {
  return wholeOrZero(std::ceil(levelNumber(level) / 5));
}

}  // namespace vandrel
