#pragma once
// A fingerprint of everything that decides how the tree looks: when two frames have the same
// one, the second would draw the same pixels, and a target that keeps its pixels can skip it.
#include <cstdint>

namespace engine {

class Display;

uint64_t frameSignature(Display& d, uint64_t extra = 0);

}  // namespace engine
