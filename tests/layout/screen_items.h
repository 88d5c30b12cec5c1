#pragma once
// What the layout check sees of a screen: the display tree walked in draw order into items
// (pictures, texts and laid-out blocks of words, rectangles), each with its box on the screen,
// whether it shows, takes touches or blocks them, the modal layer it lies in and the list it
// scrolls in; and the geometry and wording the rules share.
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "layout/art_regions.h"

namespace layout_check {

inline constexpr double kFitSlack = 1.5;  // a text may touch its owner's edge

// One thing drawn, in draw order; a modal blocker opens a new layer.
struct Item {
  enum Kind { Picture, Words, Spot } kind = Spot;
  engine::Node* node = nullptr;
  engine::Bounds box;
  bool shown = false;
  double alpha = 1;
  bool target = false, blocker = false;
  // A part of it lies beyond the edge of the scroll view or container it is in.
  bool cut = false;
  int layer = 0, order = 0;
  const ArtPicture* art = nullptr;
  const engine::Node* view = nullptr;  // the innermost scroll view or other clipping container it is in
  std::vector<engine::Text*> words;
  std::string label;
};


std::vector<Item> collectItems(engine::Display& d, const ArtRegions& art);

engine::Bounds rect(double x0, double y0, double x1, double y1);
bool overlaps(const engine::Bounds& a, const engine::Bounds& b, double slack);
bool inside(const engine::Bounds& inner, const engine::Bounds& outer, double slack);
engine::Point centre(const engine::Bounds& b);
// A text cut to its first 40 letters, in quotes, for a finding's line.
std::string shortText(const std::string& s);
std::string fmt(double v);
std::string describe(const engine::Bounds& b);

// A filled rectangle's alpha as seen; a shown one that is no modal blocker is a fill, and an
// opaque enough fill a surface texts stand on.
double fillAlpha(const Item& i);
bool isFill(const Item& i);
bool isSurface(const Item& i);

// A region of a picture's art on the screen.
engine::Bounds regionBox(const Item& p, const ArtRegion& r);
// The file an image or a sprite is drawn from.
std::string pathOf(const Item& p);
// The part of its file a picture shows, in the file's pixels: an image's source rectangle (or
// all of it), a sprite's current frame.
engine::Bounds sourceOf(const Item& p, int fw, int fh);

}  // namespace layout_check
