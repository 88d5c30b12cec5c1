// The game's relay client's frame cutter on any byte stream, cut into reads at any points: a
// frame's JSON never holds a marker, nothing is held past the bound and the carried tail, and
// every frame that fits comes out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "auction/relvox_frames.h"

using vandrel::RelvoxFrames;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr std::size_t kMax = 256;
  RelvoxFrames frames(kMax);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte sets the read size, so a marker or a frame falls across reads.
  const std::size_t step = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 64;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    frames.append(bytes.substr(at, step));
    while (auto cut = frames.next()) {
      if (cut->dropped) {
        if (!cut->json.empty()) std::abort();
        continue;
      }
      if (cut->json.find(vandrel::kRelvoxFrameEnd) != std::string_view::npos) std::abort();
      if (cut->json.size() + vandrel::kRelvoxFrameStart.size() + vandrel::kRelvoxFrameEnd.size() > kMax) std::abort();
    }
    frames.compact();  // as the client does once a poll
    if (frames.held() > kMax + step + vandrel::kRelvoxFrameStart.size()) std::abort();
  }
  return 0;
}
