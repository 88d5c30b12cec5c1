#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Drawing surface for placeholder art. Coordinates are content units; the canvas
// multiplies them by its art scale (1 or 2 pixels a unit).
namespace vandrel::art {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
  Rgba mix(Rgba other, double t) const;
  Rgba lighter(double t) const { return mix({255, 255, 255, a}, t); }
  Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
};

struct Point {
  double x = 0, y = 0;
};

// Fonts opened once per size and per thread; opening goes through one lock since
// FreeType shares its library between faces.
class FontBook {
 public:
  FontBook(std::string path, std::mutex& openLock) : path_(std::move(path)), openLock_(openLock) {}
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;
  TTF_Font* get(int pixelSize);

 private:
  std::string path_;
  std::mutex& openLock_;
  std::map<int, TTF_Font*> fonts_;
};

// A part of a picture that the layout check needs to know: where a text or a control goes
// ("slot", "button") or what must stay in sight ("mark"). Content units, from the picture's
// top-left corner. A mark the picture writes itself (a symbol, a word) carries its text.
struct Region {
  std::string kind;
  double x = 0, y = 0, w = 0, h = 0;
  std::string text;
};

class Canvas {
 public:
  Canvas(double widthUnits, double heightUnits, int scale, FontBook& fonts);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  double width() const { return width_; }
  double height() const { return height_; }
  int scale() const { return scale_; }
  SDL_Surface* surface() const { return surface_; }

  void fill(Rgba color);
  void rect(double x, double y, double w, double h, Rgba color);
  void roundRect(double x, double y, double w, double h, double radius, Rgba color);
  // A rounded rectangle shaded from top to bottom.
  void gradientRoundRect(double x, double y, double w, double h, double radius, Rgba top, Rgba bottom);
  void roundOutline(double x, double y, double w, double h, double radius, double thickness, Rgba color);
  void circle(double cx, double cy, double radius, Rgba color);
  void ring(double cx, double cy, double radius, double thickness, Rgba color);
  void polygon(const std::vector<Point>& points, Rgba color);
  void line(Point a, Point b, double thickness, Rgba color);
  // Text centred on (cx, cy), shrunk until it fits maxWidth. Either way of writing marks the
  // text's place as a mark of the picture.
  void text(const std::string& utf8, double cx, double cy, double size, double maxWidth, Rgba color);
  // Text with its top-left corner at (x, y).
  void textAt(const std::string& utf8, double x, double y, double size, double maxWidth, Rgba color);

  void region(const std::string& kind, double x, double y, double w, double h) {
    regions_.push_back({kind, x, y, w, h});
  }
  const std::vector<Region>& regions() const { return regions_; }

 private:
  void blend(int x, int y, Rgba color);
  void span(int y, double x0, double x1, Rgba color);
  SDL_Surface* renderText(const std::string& utf8, double size, double maxWidth, Rgba color);
  void blitText(const std::string& utf8, SDL_Surface* t, int x, int y);

  double width_, height_;
  int scale_;
  FontBook& fonts_;
  SDL_Surface* surface_;
  std::vector<Region> regions_;
};

// A stable colour for a name, so that different pictures look different.
Rgba colorFor(const std::string& name);

}  // namespace vandrel::art
