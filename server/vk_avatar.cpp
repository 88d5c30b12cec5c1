/*
 * Paints the picture pixel by pixel on an SDL surface and encodes it as JPEG in memory, without a
 * file. The colour depends on the id alone, so an id gets the same picture each time. A failure at
 * any step gives an empty string.
 */
#include "server/vk_avatar.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vandrel::server {

namespace {

constexpr int kSize = 100;

struct Rgb {
  double r, g, b;
};

// A hue picked by the id, at a soft saturation.
Rgb background(std::int64_t id) {
  // The unsigned cast lets the product wrap harmlessly, even for a negative id. Id 1 gives hue
  // 241, h about 4.02, and so a blue near (0.36, 0.35, 0.8).
  const double h = static_cast<double>((static_cast<std::uint64_t>(id) * 2654435761u) % 360) / 60.0;
  const double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
  Rgb c{};
  switch (static_cast<int>(h)) {
    case 0: c = {1, x, 0}; break;
    case 1: c = {x, 1, 0}; break;
    case 2: c = {0, 1, x}; break;
    case 3: c = {0, x, 1}; break;
    case 4: c = {x, 0, 1}; break;
    default: c = {1, 0, x}; break;
  }
  return {0.35 + 0.45 * c.r, 0.35 + 0.45 * c.g, 0.35 + 0.45 * c.b};
}

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

}  // namespace

std::string avatarJpeg(std::int64_t id) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
  if (!surface) return {};
  const Rgb bg = background(id);
  const Rgb figure{0.93, 0.9, 0.85};
  auto* pixels = static_cast<Uint8*>(surface->pixels);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // The head spans y 18 to 62. The shoulders are centred below the bottom edge, so only their
      // top, from y 70, shows.
      const bool person = inEllipse(px, py, 50, 40, 19, 22) || inEllipse(px, py, 50, 104, 38, 34);
      // A gentle shade from the top so the picture is not flat.
      const double shade = person ? 1.0 : 1.08 - 0.25 * py / kSize;
      const Rgb c = person ? figure : bg;
      // Rows are stepped by pitch, since SDL may pad them beyond 300 bytes.
      Uint8* p = pixels + y * surface->pitch + x * 3;
      p[0] = static_cast<Uint8>(std::fmin(255, c.r * shade * 255));
      p[1] = static_cast<Uint8>(std::fmin(255, c.g * shade * 255));
      p[2] = static_cast<Uint8>(std::fmin(255, c.b * shade * 255));
    }
  }
  // The stream cannot grow past this buffer, which is over twice the 30000 bytes of raw pixels.
  std::vector<char> buffer(64 * 1024);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (!out) return {};
  // The 0 keeps the stream open after saving, so its position can still give the JPEG's length.
  const bool saved = IMG_SaveJPG_RW(surface.get(), out, 0, 90) == 0;
  const Sint64 size = SDL_RWtell(out);
  SDL_RWclose(out);
  if (!saved || size <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(size));
}

}  // namespace vandrel::server
