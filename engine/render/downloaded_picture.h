#pragma once
// A picture from outside (a friend's picture, an ad, an icon) is decoded only when the size its
// header states is within what its place shows: one of tens of thousands of pixels a side would
// take gigabytes to decode, only to be drawn a hundred pixels wide.
#include <string>

#include "engine/core/console.h"

namespace engine {

// True when the file is a PNG or JPEG whose header states at most maxSide pixels each way.
// Otherwise one console line names the picture (`what`) and why, and the caller leaves it out.
bool downloadedPictureFits(Console& console, const std::string& file, int maxSide, const std::string& what);

}  // namespace engine
