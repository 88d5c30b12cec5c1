#pragma once
// Numbers as the game writes them in hashes and form fields: a whole number with no decimal
// point or exponent (1000, -10), anything else in its shortest form with at most 14
// significant digits (512.5, 0.33333333333333).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string numberText(double value);

// The 64-bit integer a double holds when it is whole and inside the 64-bit range; nothing for
// a fraction, NaN, an infinity or a whole number past the range (9.3e18, 1e20).
std::optional<int64_t> wholeInt64(double value);
// The whole number a double holds when it lies from lowest to highest; nothing for a fraction,
// NaN, an infinity or a number outside (a figure from outside taken only in its range).
std::optional<int64_t> wholeIn(double value, int64_t lowest, int64_t highest);
// The double toward zero as a 64-bit integer, held at the range's ends; NaN gives 0.
int64_t clampToInt64(double value);
// Whether a double lies inside the 64-bit integer range (fractions included).
bool inInt64Range(double value);

// Reads the whole text as a decimal number ("12", " -3.5", "1e3"); nothing for anything else,
// including empty text, trailing junk, "nan" and "inf".
std::optional<double> parseNumber(std::string_view text);

}  // namespace engine
