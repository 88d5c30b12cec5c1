#include "server/banner_art.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>

namespace vandrel::server {

namespace {

// The game's own bold face from its resources folder; without it the pictures have no text.
constexpr const char* kFont = VANDREL_RESOURCES_DIR "/fonts/PTSansBold.ttf";

// SDL_ttf shares one FreeType library between threads; the HTTP threads draw one at a time.
std::mutex& drawLock() {
  static std::mutex lock;
  return lock;
}

struct Rgb {
  Uint8 r, g, b;
};

// A colour of its own for each application, so that two ads look different; value darkens it.
Rgb appColor(std::int64_t appId, double value) {
  static constexpr Rgb kPalette[] = {{96, 200, 96},  {120, 96, 220}, {220, 140, 70}, {70, 190, 180},
                                     {200, 80, 170}, {160, 190, 80}, {80, 120, 210}, {210, 90, 90}};
  const Rgb& c = kPalette[static_cast<std::size_t>(appId < 0 ? -appId : appId) % std::size(kPalette)];
  auto shade = [value](Uint8 v) { return static_cast<Uint8>(std::lround(std::clamp(v * value / 0.85, 0.0, 255.0))); };
  return {shade(c.r), shade(c.g), shade(c.b)};
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Rgb c) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
}

// Text centred on (cx, cy), shrunk until it fits maxWidth: measured at each size, drawn once.
void text(SDL_Surface* s, const std::string& utf8, int cx, int cy, int size, int maxWidth, Rgb c) {
  if (utf8.empty()) return;
  TTF_Font* font = nullptr;
  for (;; size = size * 9 / 10) {
    if (font) TTF_CloseFont(font);
    font = TTF_OpenFont(kFont, size);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) break;
    if (w <= maxWidth || size * 9 / 10 < 8) {
      if (SDL_Surface* line = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{c.r, c.g, c.b, 255})) {
        SDL_Rect at{cx - line->w / 2, cy - line->h / 2, line->w, line->h};
        SDL_BlitSurface(line, nullptr, s, &at);
        SDL_FreeSurface(line);
      }
      break;
    }
  }
  if (font) TTF_CloseFont(font);
}

// PNG bytes through a write-only stream into a string.
std::string encodePng(SDL_Surface* s) {
  std::string bytes;
  SDL_RWops* out = SDL_AllocRW();
  if (!out) return {};
  out->hidden.unknown.data1 = &bytes;
  out->size = [](SDL_RWops* rw) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  out->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * n);
    return n;
  };
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  const bool ok = IMG_SavePNG_RW(s, out, 1) == 0;
  return ok ? bytes : std::string();
}

// A surface drawn by draw, then encoded; empty on any failure.
template <class Draw>
std::string picture(int w, int h, Draw draw) {
  std::lock_guard lock(drawLock());
  const bool ttf = TTF_WasInit() > 0 || TTF_Init() == 0;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  draw(s, ttf);
  std::string png = encodePng(s);
  SDL_FreeSurface(s);
  return png;
}

}  // namespace

std::string drawAdPicture(const AdArt& a) {
  if (a.width < 64 || a.height < 64 || a.width > 4096 || a.height > 4096) return {};
  return picture(a.width, a.height, [&a](SDL_Surface* s, bool ttf) {
    const int w = a.width, h = a.height, u = w / 64;  // u: one unit of the layout
    // A sky shaded from top to bottom, a quay and a row of containers.
    for (int y = 0; y < h; y += u) {
      const double t = static_cast<double>(y) / h;
      fill(s, 0, y, w, u, appColor(a.appId, 0.85 - 0.35 * t));
    }
    fill(s, 0, h * 3 / 4, w, h / 4, Rgb{52, 58, 66});
    for (int i = 0; i < 6; ++i) {
      const Rgb box = appColor(a.appId + i + 1, 0.75);
      fill(s, 6 * u + i * 9 * u, h * 3 / 4 - 7 * u, 8 * u, 7 * u, box);
      fill(s, 7 * u + i * 9 * u, h * 3 / 4 - 6 * u, 6 * u, u / 2, Rgb{30, 30, 30});
    }
    // The game closes the ad on a spot of 100 pixels in 1024 at the top-right corner.
    const int spot = w * 100 / 1024;
    fill(s, w - spot, 0, spot, spot, Rgb{40, 40, 40});
    if (!ttf) return;
    text(s, "×", w - spot / 2, spot / 2, spot * 8 / 10, spot, Rgb{255, 255, 255});
    text(s, a.title, w / 2, h / 4, 8 * u, w - 8 * u, Rgb{255, 255, 255});
    text(s, a.tagline, w / 2, h / 4 + 7 * u, 3 * u, w - 8 * u, Rgb{255, 240, 200});
    text(s, a.corner, w / 2, h - 4 * u, 2 * u, w - 8 * u, Rgb{230, 230, 230});
  });
}

std::string drawAppIcon(std::int64_t appId, const std::string& letter, int size) {
  if (size < 16 || size > 1024) return {};
  return picture(size, size, [&](SDL_Surface* s, bool ttf) {
    fill(s, 0, 0, size, size, appColor(appId, 0.9));
    fill(s, size / 10, size / 10, size * 8 / 10, size * 8 / 10, appColor(appId, 0.6));
    if (ttf) text(s, letter, size / 2, size / 2, size * 6 / 10, size * 8 / 10, Rgb{255, 255, 255});
  });
}

}  // namespace vandrel::server
