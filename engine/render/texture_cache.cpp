#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/display/text.h"
#include "engine/render/filters.h"
#include "engine/render/image_library.h"
#include "engine/render/line_fit.h"
#include "engine/text/font_library.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {
// Filtered pictures and masks not drawn for this many drawn frames are let go.
constexpr uint64_t kUnusedFrames = 120;
// The most a text's texture holds, in pixels, however long the text: an 8K screen is 7680 by
// 4320, and a text never shows more of itself at once than a screen does.
constexpr int kMaxTextWidthPixels = 8192;
constexpr int kMaxTextHeightPixels = 4608;

// A size in whole pixels, kept inside what an int holds.
int pixels(double units) { return static_cast<int>(std::clamp(std::ceil(units), -1e9, 1e9)); }

bool opaque(SDL_Surface* rgba) {
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}

// The rows and columns of a line's surface that hold any ink; empty when none do.
SDL_Rect inkOf(SDL_Surface* line) {
  const SDL_PixelFormat* f = line->format;
  if (f->BytesPerPixel != 4 || f->Amask == 0) return {0, 0, line->w, line->h};
  int x0 = line->w, y0 = line->h, x1 = -1, y1 = -1;
  for (int y = 0; y < line->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line->pixels) + y * line->pitch);
    for (int x = 0; x < line->w; ++x) {
      if ((row[x] & f->Amask) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// How far SDL_ttf pushed a line down inside its surface to make room for glyphs that reach
// above the font's ascent (Bebas Neue's Й and Ё do); taking it back keeps such a line on the
// same baseline as any other.
int loweredBy(TTF_Font* font, std::string_view line) {
  int top = 0;
  for (std::string_view cp : utf8::split(line)) {
    int maxy = 0;
    if (TTF_GlyphMetrics32(font, utf8::codePoint(cp), nullptr, nullptr, nullptr, &maxy, nullptr) == 0) {
      top = std::max(top, maxy);
    }
  }
  return std::max(0, top - TTF_FontAscent(font));
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* r, ImageLibrary& images, FontLibrary& fonts,
                           const FilterRegistry& filters, RenderStats& stats)
    : r_(r), images_(images), fonts_(fonts), filters_(filters), stats_(stats), atlas_(r) {}

TextureCache::~TextureCache() = default;

TextureCache::Held TextureCache::hold(SDL_Surface* rgba) {
  Held h;
  if (!rgba) return h;
  ++made_;
  if (auto slot = atlas_.add(rgba)) {
    h.slot = *slot;
    h.view = {slot->texture, slot->rect, atlas_.pageSize(), atlas_.pageSize()};
    return h;
  }
  h.own.reset(SDL_CreateTextureFromSurface(r_, rgba));
  if (!h.own) return h;
  SDL_SetTextureBlendMode(h.own.get(), SDL_BLENDMODE_BLEND);
  h.view = {h.own.get(), {0, 0, rgba->w, rgba->h}, rgba->w, rgba->h, opaque(rgba)};
  return h;
}

void TextureCache::drop(Held& h) {
  if (h.slot.page >= 0) atlas_.remove(h.slot);
  h = Held{};
}

TextureView TextureCache::white() const {
  const AtlasSlot& w = atlas_.white();
  return {w.texture, w.rect, atlas_.pageSize(), atlas_.pageSize()};
}

TextureView TextureCache::roundedMask(int w, int h, int radius) {
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return {};
  radius = std::clamp(radius, 0, std::min(w, h) / 2);
  auto key = std::make_tuple(w, h, radius);
  auto it = masks_.find(key);
  if (it != masks_.end()) {
    it->second.lastFrame = frame_;
    return it->second.held.view;
  }
  SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  Recent& entry = masks_[key];
  entry.lastFrame = frame_;
  if (!s) return {};
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance from the nearest corner centre decides the edge, softened over one pixel.
      double cx = std::clamp(x + 0.5, double(radius), double(w - radius));
      double cy = std::clamp(y + 0.5, double(radius), double(h - radius));
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      double cover = radius == 0 ? 1.0 : std::clamp(radius + 0.5 - d, 0.0, 1.0);
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(cover * 255));
    }
  }
  entry.held = hold(s.get());
  return entry.held.view;
}

TextureView TextureCache::image(const std::string& path) {
  if (imagesGeneration_ != images_.generation()) {  // a file was forgotten: reload all
    for (auto& [k, v] : images_cache_) drop(v);
    images_cache_.clear();
    imagesGeneration_ = images_.generation();
  }
  auto it = images_cache_.find(path);
  if (it != images_cache_.end()) return it->second.view;
  Held& h = images_cache_[path];
  h = hold(images_.surface(path));
  return h.view;
}

void TextureCache::forgetImage(const std::string& path) {
  if (auto it = images_cache_.find(path); it != images_cache_.end()) {
    drop(it->second);
    images_cache_.erase(it);
  }
  for (auto it = sized_.begin(); it != sized_.end();) {
    if (it->second.path != path) {
      ++it;
      continue;
    }
    drop(it->second.held);
    it = sized_.erase(it);
  }
}

TextTexture TextureCache::text(const Text& t, double scale) {
  Keyed& k = texts_[key(t.handle())];
  if (k.version == t.version() && k.scale == scale) return {k.held.view, k.box};
  drop(k.held);
  k.version = t.version();
  k.scale = scale;
  k.box = {};
  const TextLines& lines = t.layout();
  int px = std::max(1, static_cast<int>(std::lround(t.fontSize() * scale)));
  TTF_Font* font = fonts_.font(t.font(), px);
  // The laid-out box at this scale. The layout measured the text at its own size, and the
  // font's hinting does not widen letters in step with the scale, so a line drawn here can
  // reach past the box; the canvas grows to what the lines' ink covers.
  int w = pixels(lines.width * scale);
  int h = pixels(lines.height * scale);
  if (!font || w <= 0 || h <= 0) return {};
  ++stats_.textRenders;
  // A box larger than a screen is drawn only in part: a window of it at most the bound each
  // way, at the text's alignment (its start, middle or end) and its top. Lines are placed in
  // the window as they would be in a box of its size; of a line longer than the bound, the
  // window shows the part at the same place (its start, middle or end).
  const int drawW = std::min(w, kMaxTextWidthPixels), drawH = std::min(h, kMaxTextHeightPixels);
  const int windowX = t.align() == TextAlign::Center ? (w - drawW) / 2 : t.align() == TextAlign::Right ? w - drawW : 0;
  struct Placed {
    SurfaceHandle line;
    int x, y;
  };
  std::vector<Placed> placed;
  SDL_Rect cover{0, 0, drawW, drawH};
  int skip = TTF_FontLineSkip(font);
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    if (static_cast<long long>(i) * skip >= drawH) break;
    if (lines.lines[i].empty()) continue;
    // Hinting never makes a line twice as wide as the layout measured it.
    const bool mayNotFit = i < lines.widths.size() && lines.widths[i] * scale > kMaxTextWidthPixels / 2.0;
    const std::string cut = mayNotFit ? partThatFits(font, lines.lines[i], kMaxTextWidthPixels, t.align()) : std::string();
    const std::string& shown = mayNotFit ? cut : lines.lines[i];
    if (shown.empty()) continue;
    SurfaceHandle line(TTF_RenderUTF8_Blended(font, shown.c_str(), {255, 255, 255, 255}));
    if (!line) continue;
    int x = 0;
    if (t.align() == TextAlign::Center) x = (drawW - line->w) / 2;
    if (t.align() == TextAlign::Right) x = drawW - line->w;
    int y = static_cast<int>(i) * skip - loweredBy(font, shown);
    SDL_Rect ink = inkOf(line.get());
    if (ink.w > 0) {
      ink.x += x;
      ink.y += y;
      SDL_UnionRect(&cover, &ink, &cover);
    }
    placed.push_back({std::move(line), x, y});
  }
  // Ink past the window's edges is kept, up to the bound.
  cover.w = std::min(cover.w, kMaxTextWidthPixels);
  cover.h = std::min(cover.h, kMaxTextHeightPixels);
  SurfaceHandle canvas(SDL_CreateRGBSurfaceWithFormat(0, cover.w, cover.h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!canvas) return {};
  SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  for (Placed& p : placed) {
    SDL_Rect dst{p.x - cover.x, p.y - cover.y, p.line->w, p.line->h};
    SDL_SetSurfaceBlendMode(p.line.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(p.line.get(), nullptr, canvas.get(), &dst);
  }
  k.held = hold(canvas.get());
  k.box = {-cover.x - windowX, -cover.y, w, h};
  return {k.held.view, k.box};
}

std::string TextureCache::copyKey(const FillEffect* e, const std::string& path, const Bounds& source,
                                  int w, int h) {
  std::string k = (e ? e->name : std::string()) + '\n' + path;
  char buf[128];
  if (!source.empty) {
    std::snprintf(buf, sizeof buf, "\n%.17g,%.17g,%.17g,%.17g", source.xMin, source.yMin, source.xMax, source.yMax);
    k += buf;
  }
  if (e) {
    for (const auto& [name, value] : e->params) {
      std::snprintf(buf, sizeof buf, "\n%.17g", value);
      k += '\n' + name + buf;
    }
  }
  std::snprintf(buf, sizeof buf, "\n%dx%d", w, h);
  return k + buf;
}

void TextureCache::copySize(const Node& n, int& w, int& h, int sourceW, int sourceH) {
  DrawnSize& seen = drawnSizes_[key(n.handle())];
  if (seen.w != w || seen.h != h) {
    const bool first = seen.w == 0 && seen.h == 0;
    seen = {w, h, first ? 0 : frame_};
  }
  if (seen.changedFrame != 0 && frame_ - seen.changedFrame <= 1) {
    provisional_ = provisional_ || w != sourceW || h != sourceH;
    w = sourceW;
    h = sourceH;
  }
}

TextureView TextureCache::sized(const Node& n, const std::string& path, const Bounds& source, int w, int h) {
  const FillEffect* e = n.fillEffect();
  const FilterFn* fn = e ? filters_.find(e->name) : nullptr;
  if (e && !fn) e = nullptr;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return {};
  const std::string k = copyKey(e, path, source, w, h);
  auto it = sized_.find(k);
  if (it != sized_.end()) {
    it->second.lastFrame = frame_;
    return it->second.held.view;
  }
  Recent& entry = sized_[k];
  entry.lastFrame = frame_;
  entry.path = path;
  SDL_Surface* s = images_.surface(path);
  if (!s) return {};
  SDL_Rect part{0, 0, s->w, s->h};
  if (!source.empty) {
    part = {static_cast<int>(source.xMin), static_cast<int>(source.yMin),
            static_cast<int>(std::lround(source.width())), static_cast<int>(std::lround(source.height()))};
    part.w = std::clamp(part.w, 0, s->w - std::clamp(part.x, 0, s->w));
    part.h = std::clamp(part.h, 0, s->h - std::clamp(part.y, 0, s->h));
  }
  if (part.w <= 0 || part.h <= 0) return {};
  // Sampled as the software target samples a picture it draws smaller, so that filtering the
  // few pixels shown gives what filtering them all would.
  PixelBuffer px{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  SurfaceHandle sized(SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
  if (!sized) return {};
  SDL_BlendMode was = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(s, &was);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_Rect to{0, 0, w, h};
  SDL_BlitScaled(s, &part, sized.get(), &to);
  SDL_SetSurfaceBlendMode(s, was);
  if (fn) {
    (*fn)(px, *e);
    ++stats_.filterRuns;
  }
  entry.held = hold(sized.get());
  return entry.held.view;
}

void TextureCache::sweep(const NodeRegistry& registry) {
  ++frame_;
  stats_.atlasPages = atlas_.pages();
  stats_.textures = 0;
  auto countOwn = [this](const Held& h) { stats_.textures += h.own ? 1 : 0; };
  for (auto& [k, v] : images_cache_) countOwn(v);
  for (auto& [k, v] : texts_) countOwn(v.held);
  for (auto& [k, v] : sized_) countOwn(v.held);
  for (auto& [k, v] : masks_) countOwn(v.held);
  for (auto it = texts_.begin(); it != texts_.end();) {
    NodeHandle h{static_cast<uint32_t>(it->first >> 32), static_cast<uint32_t>(it->first)};
    if (registry.resolve(h)) {
      ++it;
      continue;
    }
    drop(it->second.held);
    it = texts_.erase(it);
  }
  auto stale = [this](auto& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
      if (frame_ - it->second.lastFrame <= kUnusedFrames) {
        ++it;
        continue;
      }
      drop(it->second.held);
      it = entries.erase(it);
    }
  };
  stale(sized_);
  stale(masks_);
  for (auto it = drawnSizes_.begin(); it != drawnSizes_.end();) {
    NodeHandle h{static_cast<uint32_t>(it->first >> 32), static_cast<uint32_t>(it->first)};
    it = registry.resolve(h) ? std::next(it) : drawnSizes_.erase(it);
  }
}

}  // namespace engine
