#pragma once
// Random text for what must not be guessed (a secret, an installation id, a token): drawn from
// the system's random source, never from a seeded generator.
#include <cstddef>
#include <string>

namespace engine::crypto {

// digits lower-case hex digits.
std::string randomHex(std::size_t digits);

}  // namespace engine::crypto
