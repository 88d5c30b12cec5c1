/*
 * Turns small in-memory items into whole-number values and compares them with results worked out
 * by hand. The parts come first (condition band, factor, counted amount), then the full
 * calculation that multiplies them, so a failure in an early test usually explains one further
 * down. The level lookups at the end share nothing with the items.
 */
#include "shell/services/item_value.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

ItemMeta item(int64_t price, int64_t durability, int64_t amount = 1, int64_t box = 0,
              int64_t hasValue = 1) {
  ItemMeta m;
  m.price = price;
  m.durability = durability;
  m.item_amount = amount;
  m.can_contain_items = box;
  m.has_value = hasValue;
  return m;
}

TEST(ItemValue, ConditionBands) {
  struct Case {
    int64_t durability;
    ConditionBand band;
    double factor;
    const char* sprite;
  };
  // Both ends of each band are listed, since an off-by-one in a limit shows only there: 4 is still
  // Bad, 5 Normal, 8 Good.
  const Case cases[] = {
      {1, ConditionBand::Bad, 0.25, "bad"},    {4, ConditionBand::Bad, 0.25, "bad"},
      {5, ConditionBand::Normal, 1, "normal"}, {7, ConditionBand::Normal, 1, "normal"},
      {8, ConditionBand::Good, 1.15, "good"},  {10, ConditionBand::Good, 1.15, "good"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(conditionBand(c.durability), c.band) << c.durability;
    EXPECT_DOUBLE_EQ(valueFactor(conditionBand(c.durability)), c.factor) << c.durability;
    EXPECT_EQ(conditionSprite(conditionBand(c.durability)), c.sprite) << c.durability;
  }
}

TEST(ItemValue, ValueAmount) {
  EXPECT_EQ(valueAmount(item(1, 5, 5, 1)), 1);     // a box counts once
  EXPECT_EQ(valueAmount(item(1, 5, 3)), 3);        // an ordinary item by its amount
  EXPECT_EQ(valueAmount(item(1, 5, 0)), 1);        // 0 counts once
  EXPECT_EQ(valueAmount(item(1, 5, 3, 0, 0)), 0);  // worthless
  EXPECT_EQ(valueAmount(item(1, 5, 5, 1, 0)), 0);  // a worthless box too
}

TEST(ItemValue, WorkedExamples) {
  EXPECT_EQ(calculateValue(item(10, 4)), 3);        // 10 x 0.25 = 2.5
  EXPECT_EQ(calculateValueIdeal(item(10, 4)), 12);  // 11.5
  EXPECT_EQ(calculateValue(item(200, 6)), 200);
  EXPECT_EQ(calculateValueIdeal(item(200, 6)), 230);
  EXPECT_EQ(calculateValue(item(500, 9, 3, 0, 0)), 1);
  EXPECT_EQ(calculateValueIdeal(item(500, 9, 3, 0, 0)), 1);
  EXPECT_EQ(calculateValue(item(0, 9)), 1);
  EXPECT_EQ(calculateValue(item(7, 5, 3)), 21);
  EXPECT_EQ(calculateValue(item(10, 9, 0, 1)), 12);
}

TEST(ItemValue, GoodFactorIsExactOnWholeResults) {
  // 20 x 1.15 is 23 exactly; in binary floating point it lands a hair off 23.
  for (int64_t price : {20, 40, 60, 100, 140, 200, 1000})
    EXPECT_EQ(calculateValue(item(price, 9)), price * 23 / 20) << price;
}

TEST(ItemValue, LevelHelpers) {
  EXPECT_EQ(getAvailableCells(), 60);
  EXPECT_EQ(showScoreForLevel(1), 4);
  EXPECT_EQ(showScoreForLevel(2), 12);
  EXPECT_EQ(showScoreForLevel("2"), 12);
  EXPECT_EQ(showScoreForLevel(10), 200);
  EXPECT_EQ(showScoreForLevel("x"), 0);
  // Probes both sides of the steps at 5/6 and 10/11; a level held as text counts like the number.
  const std::pair<SettingValue, int64_t> cars[] = {{1, 1}, {5, 1}, {6, 2}, {"10", 2}, {11, 3}};
  for (const auto& [level, car] : cars) EXPECT_EQ(showCar(level), car) << level.toText();
}

}  // namespace
}  // namespace vandrel
