/*
 * Relies on headerSize(), which reads at most the first 64 KB, so the check stays cheap however
 * large the file is.
 */
#include "engine/render/downloaded_picture.h"

#include "engine/render/image_library.h"

namespace engine {

bool downloadedPictureFits(Console& console, const std::string& file, int maxSide, const std::string& what) {
  const std::optional<PixelSize> size = headerSize(file);
  if (!size) {
    console.line(what + " is left out: not a PNG or JPEG whose size can be read before decoding");
    return false;
  }
  // The limit itself passes: with maxSide 512, 512 x 512 fits and 513 x 10 does not.
  if (size->w > maxSide || size->h > maxSide) {
    console.line(what + " is left out: " + std::to_string(size->w) + " x " + std::to_string(size->h) +
                 " pixels, more than " + std::to_string(maxSide) + " a side");
    return false;
  }
  return true;
}

}  // namespace engine
