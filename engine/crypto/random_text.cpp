/*
 * Fills a byte buffer from getrandom, tops up what is left from std::random_device, and spells it
 * out as hex.
 */
#include "engine/crypto/random_text.h"

#include <sys/random.h>

#include <cstdint>
#include <random>
#include <vector>

namespace engine::crypto {

std::string randomHex(std::size_t digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Each byte gives two digits, rounded up: 5 digits take 3 bytes, and the low half of the last
  // goes unused.
  std::vector<std::uint8_t> bytes((digits + 1) / 2);
  std::size_t got = 0;
  while (got < bytes.size()) {
    // The call may deliver fewer bytes than asked, so each round continues after those already
    // there.
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Where the call is refused (an old kernel, a sandbox) the library's device serves.
  if (got < bytes.size()) {
    std::random_device device;
    for (std::size_t i = got; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(device());
  }
  std::string out;
  out.reserve(digits);
  for (std::size_t i = 0; i < digits; ++i) {
    const std::uint8_t b = bytes[i / 2];
    out += kDigits[i % 2 == 0 ? b >> 4 : b & 15];
  }
  return out;
}

}  // namespace engine::crypto
