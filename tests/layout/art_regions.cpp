/*
 * Reads the picture list into a map and looks pictures up by image path. Each line gives a kind
 * and a key: "picture" sets shape and size, any other kind adds a region to that key. Either may
 * come first, as both create the entry when it is absent.
 */
#include "layout/art_regions.h"

#include <fstream>
#include <sstream>

namespace layout_check {

bool ArtPicture::isPanel() const {
  return shape == "panel" || shape == "rate" || shape == "helper" || shape == "map" || shape == "backdrop" ||
         shape == "logo" || shape == "sea";
}
bool ArtPicture::isBackdrop() const { return shape == "map" || shape == "backdrop" || shape == "sea"; }
bool ArtPicture::isButton() const { return shape == "button"; }

ArtRegions ArtRegions::load(const std::string& path) {
  ArtRegions out;
  std::ifstream in(path);
  if (!in) return out;
  out.ok_ = true;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind, key;
    if (!(words >> kind >> key)) continue;
    if (kind == "picture") {
      ArtPicture& p = out.pictures_[key];
      words >> p.shape >> p.width >> p.height;
      continue;
    }
    ArtRegion r;
    r.kind = kind;
    words >> r.x >> r.y >> r.w >> r.h;
    // The rest of the line is the text, spaces included; it stays empty when the line ends after
    // the numbers.
    std::getline(words >> std::ws, r.text);
    out.pictures_[key].regions.push_back(r);
  }
  return out;
}

const ArtPicture* ArtRegions::find(const std::string& imagePath) const {
  std::string key = imagePath;
  if (auto dot = key.find_last_of('.'); dot != std::string::npos && dot > key.find_last_of('/')) key.resize(dot);
  // The extension must be gone by now, as this looks only at the end of the key.
  if (key.size() > 3 && key.compare(key.size() - 3, 3, "@2x") == 0) key.resize(key.size() - 3);
  auto it = pictures_.find(key);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace layout_check
