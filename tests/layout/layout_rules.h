#pragma once
// The layout check's rules over one screen as the display tree holds it. Each fault is one
// line naming what is wrong, in words a screen's author can act on.
//
//   texts      a text (or a laid-out block of words) lies inside the panel, slot or button it
//              stands on; labels stand centred in their button; a text is readable on its art
//              and not shrunk too small
//   targets    no tap target lies under another one unless a modal blocker parts them
//   screen     every control is on the screen, and every picture texts stand on is whole
//              on it (a scene's background and a picture larger than the screen aside)
//   art        nothing covers what the art shows as a mark or a button; what stands on a panel
//              lies inside it; a panel lies inside the scene's background picture
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "layout/art_regions.h"

namespace layout_check {

class PixelSource;

std::vector<std::string> checkLayout(engine::Display& d, const ArtRegions& art, PixelSource& pixels);

// The mean colour of a picture file's pixels inside a rectangle (in the file's own pixels),
// opaque ones only; false when there are none or the file cannot be read.
class PixelSource {
 public:
  explicit PixelSource(std::string resourcesDir) : dir_(std::move(resourcesDir)) {}
  ~PixelSource();
  PixelSource(const PixelSource&) = delete;
  PixelSource& operator=(const PixelSource&) = delete;
  // Size of the file in pixels; false when it cannot be read.
  bool size(const std::string& path, int& w, int& h);
  bool mean(const std::string& path, engine::Bounds pixelRect, engine::Color& out);

 private:
  struct Surface;
  Surface* get(const std::string& path);
  std::string dir_;
  std::vector<std::pair<std::string, Surface*>> cache_;
};

// WCAG contrast ratio of two colours (alpha ignored).
double contrast(const engine::Color& a, const engine::Color& b);

}  // namespace layout_check
