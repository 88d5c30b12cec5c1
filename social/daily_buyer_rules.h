#pragma once
// The daily special buyer's rules as plain functions: which day the server's date makes, how
// many slots the friend count opens, and which quality each slot asks for.
#include <string_view>

#include "shell/services/setting_value.h"

namespace vandrel::social {

inline constexpr int kBuyerSlots = 4;
inline constexpr int kBuyerPriceFactor = 10;

enum class BuyerDay {
  Same,          // the day of the stored draw
  New,           // a later day (or the first draw ever): draw again
  ServerBehind,  // the server's date lies before the stored one: every slot waits
};

// stored: the setting `slot_date` (0 before the first draw); serverDate: "YYYY-MM-DD".
BuyerDay buyerDay(const SettingValue& stored, std::string_view serverDate);
// 1 to 4: 4 from 11 friends, 3 from 3, 2 from 1, else 1.
int buyerSlotCount(long long friends);
// Slot 1 and 2 ask for quality 1, slot 3 for 2, slot 4 for 3.
int buyerSlotQuality(int slot);

}  // namespace vandrel::social
