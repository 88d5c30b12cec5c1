/*
 * Works out the buyer's day, slot count and qualities from its arguments alone, without touching
 * settings or display.
 */
#include "social/daily_buyer_rules.h"

#include <string>

namespace vandrel::social {

namespace {
// Year, month and day of "YYYY-MM-DD" as one number; -1 when the text has no digits there.
long long dayNumber(std::string_view date) {
  if (date.size() < 10) return -1;
  long long n = 0;
  // Year first, then month and day, so a later day gives a larger number. The separators at 4 and
  // 7 are skipped unchecked.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return -1;
    n = n * 10 + (date[i] - '0');
  }
  return n;
}
}  // namespace

BuyerDay buyerDay(const SettingValue& stored, std::string_view serverDate) {
  if (stored.isZero()) return BuyerDay::New;
  const std::string storedText = stored.toText();
  if (storedText == serverDate) return BuyerDay::Same;
  // An unreadable date counts as -1, earlier than any readable one.
  const long long was = dayNumber(storedText), now = dayNumber(serverDate);
  if (was < now) return BuyerDay::New;
  if (was > now) return BuyerDay::ServerBehind;
  return BuyerDay::Same;
}

int buyerSlotCount(long long friends) {
  if (friends >= 11) return 4;
  if (friends >= 3) return 3;
  if (friends >= 1) return 2;
  return 1;
}

int buyerSlotQuality(int slot) { return slot == 1 ? 1 : slot - 1; }

}  // namespace vandrel::social
