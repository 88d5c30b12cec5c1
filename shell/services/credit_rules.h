#pragma once
// What the server credits to the player's figures, the delivery and an exhibition prize alike:
// an amount counts only inside the 64-bit whole-number range the settings store keeps, and so
// does the total it leaves; otherwise nothing of that credit is kept.
#include <optional>

namespace vandrel {

// Whether an amount from outside may be credited at all.
bool creditInRange(double amount);
// held + amount, when the amount and the total both lie inside the range.
std::optional<double> creditedTotal(double held, double amount);

}  // namespace vandrel
