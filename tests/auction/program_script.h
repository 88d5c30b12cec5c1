#pragma once
// What the auction folder's program runs share: the script lines that take a new player from
// the start to San Francisco's board on a 1366 × 768 screen, and where screenshots go.
#include <filesystem>
#include <string>

namespace vandrel::auction_test {

inline constexpr const char* kToSanFranciscosBoard =
    "wait 5100\n"
    "tap-text CONTINUE\n"  // the guide's first step, on the map
    "wait 100\n"
    "tap 225 291\n"  // San Francisco's anchor
    "wait 100\n"
    "tap-text VISIT\n"
    "wait 400\n";

// build/screenshots/, made when missing.
inline std::string screenshotsFolder() {
  const std::string shots = VANDREL_BINARY_DIR "/screenshots";
  std::filesystem::create_directories(shots);
  return shots;
}

}  // namespace vandrel::auction_test
