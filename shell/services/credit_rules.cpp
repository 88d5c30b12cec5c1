/*
 * Tests an amount, then the total it would leave, against the same range.
 */
#include "shell/services/credit_rules.h"

#include "engine/json/number_text.h"

namespace vandrel {

bool creditInRange(double amount) {
  return engine::inInt64Range(amount);
}

std::optional<double> creditedTotal(double held, double amount) {
  if (!creditInRange(amount)) return std::nullopt;
  // Added as doubles, so a sum beyond 64 bits can still be compared and refused.
  const double total = held + amount;
  if (!engine::inInt64Range(total)) return std::nullopt;
  return total;
}

}  // namespace vandrel
