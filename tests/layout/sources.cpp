/*
 * Supplies a layout check with two kinds of pixel evidence. PixelSource decodes each picture once
 * into a 32-bit surface and answers size, colour and transparency questions from it. GlyphSource
 * draws a text's lines with their font, keeps the solid pixels as local points, and inkOf()
 * carries those points through the text's current transform. Both keep what they worked out for
 * the object's life, failures included, so a file changed on disk after its first use isn't read
 * again.
 */
#include "layout/sources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/display/text.h"

namespace layout_check {

namespace {
// A long text is judged on a sample of its ink: enough points to find what lies behind any
// letter, few enough to keep the check quick.
constexpr size_t kMaxInkPoints = 1500;
// A pixel of a glyph at least this covered is ink.
constexpr Uint8 kInkAlpha = 128;
// A picture's pixel below this alpha lets what lies beneath show.
constexpr uint32_t kOpaque = 255;
}  // namespace

// A null s marks a picture that could not be loaded or converted; each reader tests it before
// touching pixels.
struct PixelSource::Surface {
  SDL_Surface* s = nullptr;
};

PixelSource::~PixelSource() {
  for (auto& [path, s] : cache_) {
    if (s->s) SDL_FreeSurface(s->s);
    delete s;
  }
}

PixelSource::Surface* PixelSource::get(const std::string& path) {
  // Paths are compared as given, so a relative and an absolute path to one file make two entries.
  for (auto& [p, s] : cache_)
    if (p == path) return s;
  auto* s = new Surface;
  const std::string full = !path.empty() && path[0] == '/' ? path : dir_ + "/" + path;
  if (SDL_Surface* raw = IMG_Load(full.c_str())) {
    // With one fixed format a pixel is a single uint32_t, alpha in the top byte, then red, green
    // and blue.
    s->s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
  }
  // Stored after a failure too, so a bad file is tried only once.
  cache_.emplace_back(path, s);
  return s;
}

bool PixelSource::size(const std::string& path, int& w, int& h) {
  Surface* s = get(path);
  if (!s->s) return false;
  w = s->s->w;
  h = s->s->h;
  return true;
}

bool PixelSource::at(const std::string& path, int x, int y, engine::Color& out) {
  Surface* s = get(path);
  if (!s->s || x < 0 || y < 0 || x >= s->s->w || y >= s->s->h) return false;
  // The pitch counts bytes and may exceed four times the width, so the row is found in bytes
  // before the cast.
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->s->pixels) + y * s->s->pitch);
  const uint32_t p = row[x];
  out = {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0, (p >> 24) / 255.0};
  return true;
}

double PixelSource::translucentShare(const std::string& path, engine::Bounds r) {
  Surface* s = get(path);
  if (!s->s) return -1;
  const std::string key = path + "\n" + std::to_string(r.xMin) + "," + std::to_string(r.yMin) + "," +
                          std::to_string(r.xMax) + "," + std::to_string(r.yMax);
  if (auto it = shares_.find(key); it != shares_.end()) return it->second;
  // The rectangle grows to whole pixels and is clipped to the picture: 2.3 to 5.1 covers columns 2
  // to 5.
  const int x0 = std::max(0, int(r.xMin)), x1 = std::min(s->s->w, int(std::ceil(r.xMax)));
  const int y0 = std::max(0, int(r.yMin)), y1 = std::min(s->s->h, int(std::ceil(r.yMax)));
  long seen = 0, clear = 0;
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->s->pixels) + y * s->s->pitch);
    for (int x = x0; x < x1; ++x, ++seen)
      if ((row[x] >> 24) < kOpaque) ++clear;
  }
  // A rectangle with no pixel inside the picture gives 0, which keeps -1 for an unreadable file.
  return shares_[key] = seen ? double(clear) / double(seen) : 0;
}

const std::vector<engine::Point>& GlyphSource::localInk(const engine::Text& t, int px, double unitsPerPixel) {
  const engine::TextLines& lines = t.layout();
  auto key = std::make_tuple(t.font(), px, t.text(), int(t.align()), int(std::lround(lines.width * 16)));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // The entry exists before the font is looked up, so a missing font leaves an empty list that
  // later calls return. References into a std::map survive later insertions.
  std::vector<engine::Point>& out = cache_[key];
  TTF_Font* font = fonts_.font(t.font(), px);
  if (!font) return out;
  const double boxW = lines.width / unitsPerPixel;
  const int skip = TTF_FontLineSkip(font);
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    // An empty line has no ink, but i still counts it, so the lines below keep their height.
    if (lines.lines[i].empty()) continue;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, lines.lines[i].c_str(), {255, 255, 255, 255});
    if (!raw) continue;
    SDL_Surface* line = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!line) continue;
    double x0 = 0;
    if (t.align() == engine::TextAlign::Center) x0 = (boxW - line->w) / 2;
    if (t.align() == engine::TextAlign::Right) x0 = boxW - line->w;
    const double y0 = double(i) * skip;
    for (int y = 0; y < line->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line->pixels) + y * line->pitch);
      for (int x = 0; x < line->w; ++x)
        if ((row[x] >> 24) >= kInkAlpha) out.push_back({(x0 + x + 0.5) * unitsPerPixel, (y0 + y + 0.5) * unitsPerPixel});
    }
    SDL_FreeSurface(line);
  }
  if (out.size() > kMaxInkPoints) {
    std::vector<engine::Point> kept;
    // An even stride samples the whole text, not just its first lines: 4000 points give a step of
    // 2.67 and indices 0, 2, 5, 8.
    const double step = double(out.size()) / kMaxInkPoints;
    for (double i = 0; size_t(i) < out.size(); i += step) kept.push_back(out[size_t(i)]);
    out = std::move(kept);
  }
  return out;
}

std::vector<engine::Point> GlyphSource::inkOf(const engine::Text& t) {
  // The size the letters have on the screen, in content units.
  double scale = 1;
  for (const engine::Node* n = &t; n; n = n->parent()) scale *= std::abs(n->yScale);
  // A font size of 20 at scale 1.5 is drawn at 30 pixels, each 0.67 local units. The floor of 1
  // keeps the division below from meeting zero.
  const int px = std::max(1, int(std::lround(t.fontSize() * scale)));
  const double unitsPerPixel = t.fontSize() / px;  // local units a pixel of the drawn line
  const std::vector<engine::Point>& local = localInk(t, px, unitsPerPixel);
  std::vector<engine::Point> out;
  out.reserve(local.size());
  // Cached points start at the box's top left corner; an anchorX of 0.5 on a width of 100 shifts
  // them by -50.
  const double dx = -t.anchorX * t.width(), dy = -t.anchorY * t.height();
  const engine::Transform w = t.worldTransform();
  for (const engine::Point& p : local) out.push_back(w.apply({p.x + dx, p.y + dy}));
  return out;
}

}  // namespace layout_check
