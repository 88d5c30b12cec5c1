#pragma once
// What the art generator says about its pictures (build/art-regions.txt): each picture's shape
// and size, and the parts of it that texts and controls keep to.
#include <map>
#include <string>
#include <vector>

#include "engine/display/geometry.h"

namespace layout_check {

struct ArtRegion {
  std::string kind;  // slot, button or mark
  double x = 0, y = 0, w = 0, h = 0;
  std::string text;  // what a mark the picture writes itself says
};

struct ArtPicture {
  std::string shape;
  double width = 0, height = 0;
  std::vector<ArtRegion> regions;
  // Pictures that others stand on: texts and pictures over them keep inside them.
  bool isPanel() const;
  // A scene's background: panels keep inside one.
  bool isBackdrop() const;
  bool isButton() const;
};

class ArtRegions {
 public:
  // Empty (and ok() false) when the file cannot be read.
  static ArtRegions load(const std::string& path);
  bool ok() const { return ok_; }
  // By image path: "images/popup-med-579x516@2x.png" finds "images/popup-med-579x516".
  const ArtPicture* find(const std::string& imagePath) const;

 private:
  bool ok_ = false;
  std::map<std::string, ArtPicture> pictures_;
};

}  // namespace layout_check
