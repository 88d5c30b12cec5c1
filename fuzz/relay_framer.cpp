// The relay's frame cutter on any byte stream, cut into reads at any points: every frame comes
// out whole with its markers, nothing is held past the bound, and after an oversize frame
// nothing more comes out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/relay_framer.h"

using vandrel::server::RelayFramer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr std::size_t kMax = 256;
  RelayFramer framer(kMax);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte sets the read size, so a marker or a frame falls across reads.
  const std::size_t step = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 64;
  bool broken = false;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    framer.feed(bytes.substr(at, step));
    while (auto event = framer.next()) {
      if (broken) std::abort();
      switch (event->kind) {
        case RelayFramer::Kind::Frame:
          if (event->text.substr(0, vandrel::server::kFrameStart.size()) != vandrel::server::kFrameStart)
            std::abort();
          if (event->text.size() < vandrel::server::kFrameStart.size() + vandrel::server::kFrameEnd.size() ||
              event->text.substr(event->text.size() - vandrel::server::kFrameEnd.size()) !=
                  vandrel::server::kFrameEnd)
            std::abort();
          if (event->text.size() > kMax) std::abort();
          break;
        case RelayFramer::Kind::Subscribe:
          if (!framer.subscribed()) std::abort();
          break;
        case RelayFramer::Kind::Oversize:
          broken = true;
          break;
      }
    }
    framer.trim();  // as the relay does once every event is out
    // What waits for a marker or a frame stays within the bound and one read.
    if (framer.pending() > kMax + step + vandrel::server::kSubscribeEnd.size()) std::abort();
  }
  return 0;
}
