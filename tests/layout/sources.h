#pragma once
// What the layout check reads besides the display tree: the pixels of the picture files, and
// where a text's letters put their ink.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/console.h"
#include "engine/display/display.h"
#include "engine/text/font_library.h"

namespace layout_check {

class PixelSource {
 public:
  explicit PixelSource(std::string resourcesDir) : dir_(std::move(resourcesDir)) {}
  ~PixelSource();
  PixelSource(const PixelSource&) = delete;
  PixelSource& operator=(const PixelSource&) = delete;
  // Size of the file in pixels; false when it cannot be read.
  bool size(const std::string& path, int& w, int& h);
  // One pixel of the file, its alpha included; false outside it or when it cannot be read.
  bool at(const std::string& path, int x, int y, engine::Color& out);
  // The share of the pixels inside a rectangle (the file's own pixels) that let what lies
  // beneath show through; -1 when the file cannot be read.
  double translucentShare(const std::string& path, engine::Bounds pixelRect);

 private:
  struct Surface;
  Surface* get(const std::string& path);
  std::string dir_;
  std::vector<std::pair<std::string, Surface*>> cache_;
  std::map<std::string, double> shares_;
};

// The points a text's letters cover, from the same fonts the game draws with: each line drawn
// at the text's size on the screen, one sample a content unit (fewer for a long text).
class GlyphSource {
 public:
  explicit GlyphSource(const std::string& resourcesDir) : fonts_(resourcesDir, console_) {}
  // In content coordinates, as the text stands now.
  std::vector<engine::Point> inkOf(const engine::Text& t);

 private:
  // Points in the text's local units, for one font, pixel size, text and width.
  const std::vector<engine::Point>& localInk(const engine::Text& t, int pixelSize, double unitsPerPixel);
  engine::Console console_;
  engine::FontLibrary fonts_;
  std::map<std::tuple<std::string, int, std::string, int, int>, std::vector<engine::Point>> cache_;
};

}  // namespace layout_check
