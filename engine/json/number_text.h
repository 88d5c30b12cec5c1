#pragma once
// Numbers as the game writes them in hashes and form fields: a whole number with no decimal
// point or exponent (1000, -10), anything else in its shortest form with at most 14
// significant digits (512.5, 0.33333333333333).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string numberText(double value);

// Reads the whole text as a decimal number ("12", " -3.5", "1e3"); nothing for anything else,
// including empty text, trailing junk, "nan" and "inf".
std::optional<double> parseNumber(std::string_view text);

}  // namespace engine
