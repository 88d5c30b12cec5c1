/*
 * Draws filled shapes, outlines and text into a 32-bit SDL surface, turning content units into
 * pixels by the canvas scale. Filled shapes end in span and blend, which clip to the surface;
 * outlines test pixels themselves and call blend directly. Text goes another way: renderText picks
 * a font from the FontBook and makes a surface, then blitText copies it in, frees it and records
 * where its ink lies. The surface stays transparent wherever nothing is drawn.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vandrel::art {

namespace {

// Takes h in degrees, s and v from 0 to 1. The sector of hp places the strongest and middle
// channels, then m lifts all three: h 120, s 0.5, v 0.8 gives c 0.4, x 0 and m 0.4, so (102, 204,
// 102).
Rgba fromHsv(double h, double s, double v) {
  double c = v * s, hp = std::fmod(h / 60.0, 6.0), x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (hp < 1) r = c, g = x;
  else if (hp < 2) r = x, g = c;
  else if (hp < 3) g = c, b = x;
  else if (hp < 4) g = x, b = c;
  else if (hp < 5) r = x, b = c;
  else r = c, b = x;
  double m = v - c;
  auto to8 = [m](double u) { return static_cast<std::uint8_t>(std::lround((u + m) * 255)); };
  return {to8(r), to8(g), to8(b), 255};
}

bool has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

}  // namespace

Rgba Rgba::mix(Rgba o, double t) const {
  auto m = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {m(r, o.r), m(g, o.g), m(b, o.b), m(a, o.a)};
}

// Words match anywhere in the name and the first hit wins, so the order counts: "gold_locked"
// comes out grey, not gold.
Rgba colorFor(const std::string& name) {
  if (has(name, "grey") || has(name, "locked")) return {128, 132, 138, 255};
  if (has(name, "green") || has(name, "online")) return {64, 168, 78, 255};
  if (has(name, "gold") || has(name, "coin")) return {228, 176, 38, 255};
  if (has(name, "silver")) return {160, 182, 204, 255};
  if (has(name, "red") || has(name, "negative")) return {206, 64, 88, 255};
  if (has(name, "yellow")) return {236, 204, 46, 255};
  if (has(name, "vk")) return {72, 112, 168, 255};
  if (has(name, "energy")) return {70, 160, 230, 255};
  if (has(name, "positive")) return {70, 190, 90, 255};
  // FNV-1a hash with 32-bit wraparound. Reading bytes as unsigned char gives non-ASCII names the
  // same colour whether or not plain char is signed.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  // Any hue, but saturation stays within 0.45 to 0.64 and value within 0.62 to 0.81.
  return fromHsv(hash % 360, 0.45 + (hash >> 9) % 20 / 100.0, 0.62 + (hash >> 17) % 20 / 100.0);
}

FontBook::~FontBook() {
  std::lock_guard lock(openLock_);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

// The lookup takes no lock because each worker thread has its own book; only opening is shared. A
// failed open is stored as null too, so that size is not tried again.
TTF_Font* FontBook::get(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 6, 400);
  auto found = fonts_.find(pixelSize);
  if (found != fonts_.end()) return found->second;
  std::lock_guard lock(openLock_);
  TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
  fonts_[pixelSize] = font;
  return font;
}

Canvas::Canvas(double w, double h, int scale, FontBook& fonts)
    : width_(w), height_(h), scale_(scale), fonts_(fonts),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, int(std::lround(w * scale))),
                                              std::max(1, int(std::lround(h * scale))), 32,
                                              SDL_PIXELFORMAT_ARGB8888)) {
  // All-zero pixels are fully transparent, which blend relies on to copy the first colour
  // unchanged.
  SDL_FillRect(surface_, nullptr, 0);
}

Canvas::~Canvas() { SDL_FreeSurface(surface_); }

void Canvas::blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h || c.a == 0) return;
  auto* px = static_cast<std::uint32_t*>(surface_->pixels) + y * (surface_->pitch / 4) + x;
  std::uint32_t d = *px;
  if (c.a == 255 || (d >> 24) == 0) {  // nothing to mix with
    *px = (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    return;
  }
  // Source-over with unpremultiplied colour, hence the division by oa, which can't be zero here
  // since c.a isn't. Alpha 128 over alpha 128 gives about 0.752, stored as 192.
  double sa = c.a / 255.0, da = (d >> 24) / 255.0, oa = sa + da * (1 - sa);
  auto ch = [&](std::uint8_t s, std::uint32_t dv) {
    return static_cast<std::uint32_t>(std::lround((s * sa + dv * da * (1 - sa)) / oa));
  };
  *px = (std::uint32_t(std::lround(oa * 255)) << 24) | (ch(c.r, (d >> 16) & 255) << 16) |
        (ch(c.g, (d >> 8) & 255) << 8) | ch(c.b, d & 255);
}

// Covers pixels a up to but not including b: 2.4 to 5.5 fills 2, 3, 4 and 5. Spans that share an
// edge therefore don't blend a translucent colour twice.
void Canvas::span(int y, double x0, double x1, Rgba c) {
  int a = std::max(0, int(std::lround(x0))), b = std::min(surface_->w, int(std::lround(x1)));
  for (int x = a; x < b; ++x) blend(x, y, c);
}

void Canvas::fill(Rgba c) { rect(0, 0, width_, height_, c); }

void Canvas::rect(double x, double y, double w, double h, Rgba c) { roundRect(x, y, w, h, 0, c); }

void Canvas::roundRect(double x, double y, double w, double h, double r, Rgba c) {
  gradientRoundRect(x, y, w, h, r, c, c);
}

void Canvas::gradientRoundRect(double x, double y, double w, double h, double r, Rgba top, Rgba bottom) {
  const double s = scale_;
  // With the radius capped at half of each side, the top and bottom corner zones can't overlap;
  // circle uses the full half.
  r = std::min({r, w / 2, h / 2});
  int y0 = std::max(0, int(std::lround(y * s))), y1 = std::min(surface_->h, int(std::lround((y + h) * s)));
  for (int py = y0; py < y1; ++py) {
    double uy = (py + 0.5) / s, inset = 0;
    // Pythagoras at the row's centre: with r 10 and a row 4 units below the top, the inset is 10 -
    // sqrt(100 - 36) = 2.
    if (uy < y + r) inset = r - std::sqrt(std::max(0.0, r * r - (y + r - uy) * (y + r - uy)));
    if (uy > y + h - r) inset = r - std::sqrt(std::max(0.0, r * r - (uy - (y + h - r)) * (uy - (y + h - r))));
    span(py, (x + inset) * s, (x + w - inset) * s, top.mix(bottom, h > 0 ? (uy - y) / h : 0));
  }
}

void Canvas::roundOutline(double x, double y, double w, double h, double r, double t, Rgba c) {
  const double s = scale_;
  r = std::min({r, w / 2, h / 2});
  // A point is inside if it lies within ir of the core rectangle left after taking ir off each
  // side. The first test also rejects everything when iw or ih is negative, so an outline thicker
  // than half the shape fills it solid.
  auto inside = [&](double ux, double uy, double ix, double iy, double iw, double ih, double ir) {
    if (ux < ix || ux > ix + iw || uy < iy || uy > iy + ih) return false;
    double cx = std::clamp(ux, ix + ir, ix + iw - ir), cy = std::clamp(uy, iy + ir, iy + ih - ir);
    return (ux - cx) * (ux - cx) + (uy - cy) * (uy - cy) <= ir * ir;
  };
  int x0 = std::max(0, int(x * s)), x1 = std::min(surface_->w, int((x + w) * s) + 1);
  int y0 = std::max(0, int(y * s)), y1 = std::min(surface_->h, int((y + h) * s) + 1);
  double ir = std::max(0.0, r - t);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      double ux = (px + 0.5) / s, uy = (py + 0.5) / s;
      if (inside(ux, uy, x, y, w, h, r) && !inside(ux, uy, x + t, y + t, w - 2 * t, h - 2 * t, ir)) blend(px, py, c);
    }
  }
}

void Canvas::circle(double cx, double cy, double radius, Rgba c) {
  gradientRoundRect(cx - radius, cy - radius, 2 * radius, 2 * radius, radius, c, c);
}

void Canvas::ring(double cx, double cy, double radius, double t, Rgba c) {
  roundOutline(cx - radius, cy - radius, 2 * radius, 2 * radius, radius, t, c);
}

void Canvas::polygon(const std::vector<Point>& pts, Rgba c) {
  if (pts.size() < 3) return;
  const double s = scale_;
  double top = pts[0].y, bottom = pts[0].y;
  for (auto& p : pts) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  int y0 = std::max(0, int(top * s)), y1 = std::min(surface_->h, int(bottom * s) + 1);
  std::vector<double> xs;
  for (int py = y0; py < y1; ++py) {
    double uy = (py + 0.5) / s;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      Point a = pts[i], b = pts[(i + 1) % pts.size()];
      // Counting one end of each edge but not the other makes a corner shared by two edges count
      // once where the outline passes through, and skips level edges, which would divide by zero.
      // Crossings then pair up.
      if ((a.y <= uy && b.y > uy) || (b.y <= uy && a.y > uy)) xs.push_back(a.x + (uy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) span(py, xs[i] * s, xs[i + 1] * s, c);
  }
}

void Canvas::line(Point a, Point b, double t, Rgba c) {
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len <= 0) return;
  // Half the thickness along the normal: (0,0) to (10,0) with t 4 gives corners at y 2 and -2. The
  // ends are cut flat at a and b.
  double nx = -dy / len * t / 2, ny = dx / len * t / 2;
  polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
}

// The caller owns the returned surface; null means there is nothing to draw.
SDL_Surface* Canvas::renderText(const std::string& utf8, double size, double maxWidth, Rgba c) {
  if (utf8.empty()) return nullptr;
  int px = std::max(6, int(size * scale_));
  TTF_Font* font = fonts_.get(px);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return nullptr;
  if (w > maxWidth * scale_) {  // text width grows with the size, so one step shrinks it to fit
    // At scale 2, px 40 with w 300 and maxWidth 100 becomes 40 * 200 / 300 = 26. The floor of 6
    // means very long text can still exceed maxWidth.
    px = std::max(6, int(px * maxWidth * scale_ / w));
    font = fonts_.get(px);
    if (!font) return nullptr;
  }
  return TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
}

void Canvas::text(const std::string& utf8, double cx, double cy, double size, double maxWidth, Rgba c) {
  SDL_Surface* t = renderText(utf8, size, maxWidth, c);
  if (!t) return;
  blitText(utf8, t, int(std::lround(cx * scale_)) - t->w / 2, int(std::lround(cy * scale_)) - t->h / 2);
}

void Canvas::textAt(const std::string& utf8, double x, double y, double size, double maxWidth, Rgba c) {
  SDL_Surface* t = renderText(utf8, size, maxWidth, c);
  if (!t) return;
  blitText(utf8, t, int(std::lround(x * scale_)), int(std::lround(y * scale_)));
}

void Canvas::blitText(const std::string& utf8, SDL_Surface* t, int x, int y) {
  SDL_Rect at{x, y, t->w, t->h};
  // The blit may rewrite the rectangle it is given when it clips, so the mark below is worked out
  // from x and y.
  SDL_BlitSurface(t, nullptr, surface_, &at);
  // The mark is where the letters put ink, not the line's whole box.
  int x0 = t->w, y0 = t->h, x1 = -1, y1 = -1;
  SDL_LockSurface(t);
  for (int py = 0; py < t->h; ++py) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(t->pixels) + py * t->pitch);
    for (int px = 0; px < t->w; ++px) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[px], t->format, &r, &g, &b, &a);
      // Faint edge pixels don't widen the mark.
      if (a < 128) continue;
      x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
  }
  SDL_UnlockSurface(t);
  SDL_FreeSurface(t);
  // No pixel qualified, as with a string of spaces, so no mark is recorded.
  if (x1 < x0) return;
  const double k = scale_;
  // Both bounds are inclusive, hence the + 1: x0 2 to x1 21 at scale 2 is 10 units wide. The mark
  // isn't clipped to the canvas.
  regions_.push_back({"mark", (x + x0) / k, (y + y0) / k, (x1 - x0 + 1) / k, (y1 - y0 + 1) / k, utf8});
}

}  // namespace vandrel::art
