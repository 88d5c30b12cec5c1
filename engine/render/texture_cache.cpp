#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/text.h"
#include "engine/render/filters.h"
#include "engine/render/image_library.h"
#include "engine/text/font_library.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* r, ImageLibrary& images, FontLibrary& fonts,
                           const FilterRegistry& filters, RenderStats& stats)
    : r_(r), images_(images), fonts_(fonts), filters_(filters), stats_(stats) {}

TextureCache::~TextureCache() {
  for (auto& [k, v] : images_cache_) {
    if (v.texture) SDL_DestroyTexture(v.texture);
  }
  for (auto* m : {&texts_, &filtered_}) {
    for (auto& [k, v] : *m) {
      if (v.view.texture) SDL_DestroyTexture(v.view.texture);
    }
  }
  for (auto& [k, v] : masks_) {
    if (v.texture) SDL_DestroyTexture(v.texture);
  }
}

TextureView TextureCache::roundedMask(int w, int h, int radius) {
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return {};
  radius = std::clamp(radius, 0, std::min(w, h) / 2);
  auto key = std::make_tuple(w, h, radius);
  auto it = masks_.find(key);
  if (it != masks_.end()) return it->second;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  TextureView v;
  if (s) {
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
    v = {upload(s), w, h};
    SDL_FreeSurface(s);
  }
  masks_[key] = v;
  return v;
}

SDL_Texture* TextureCache::upload(SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

TextureView TextureCache::image(const std::string& path) {
  if (imagesGeneration_ != images_.generation()) {  // a file was forgotten: reload all
    for (auto& [k, v] : images_cache_) {
      if (v.texture) SDL_DestroyTexture(v.texture);
    }
    images_cache_.clear();
    imagesGeneration_ = images_.generation();
  }
  auto it = images_cache_.find(path);
  if (it != images_cache_.end()) return it->second;
  TextureView v;
  if (SDL_Surface* s = images_.surface(path)) {
    v.texture = upload(s);
    v.w = s->w;
    v.h = s->h;
  }
  images_cache_[path] = v;
  return v;
}

TextureView TextureCache::text(const Text& t, double scale) {
  Keyed& k = texts_[key(t.handle())];
  if (k.version == t.version() && k.scale == scale) return k.view;
  if (k.view.texture) SDL_DestroyTexture(k.view.texture);
  k = Keyed{t.version(), scale, {}};
  const TextLines& lines = t.layout();
  int px = std::max(1, static_cast<int>(std::lround(t.fontSize() * scale)));
  TTF_Font* font = fonts_.font(t.font(), px);
  int w = static_cast<int>(std::ceil(lines.width * scale));
  int h = static_cast<int>(std::ceil(lines.height * scale));
  if (!font || w <= 0 || h <= 0) return k.view;
  ++stats_.textRenders;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas) return k.view;
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  int skip = TTF_FontLineSkip(font);
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    if (lines.lines[i].empty()) continue;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines.lines[i].c_str(), {255, 255, 255, 255});
    if (!line) continue;
    int x = 0;
    if (t.align() == TextAlign::Center) x = (w - line->w) / 2;
    if (t.align() == TextAlign::Right) x = w - line->w;
    SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(line, nullptr, canvas, &dst);
    SDL_FreeSurface(line);
  }
  k.view = {upload(canvas), w, h};
  SDL_FreeSurface(canvas);
  return k.view;
}

TextureView TextureCache::filtered(const Node& n, const std::string& path, const Bounds& source) {
  Keyed& k = filtered_[key(n.handle())];
  auto sameSource = [&] {
    return k.source.empty == source.empty &&
           (source.empty || (k.source.xMin == source.xMin && k.source.yMin == source.yMin &&
                             k.source.xMax == source.xMax && k.source.yMax == source.yMax));
  };
  if (k.version == n.effectVersion() && k.view.texture && k.path == path && sameSource())
    return k.view;
  if (k.view.texture) SDL_DestroyTexture(k.view.texture);
  k = Keyed{n.effectVersion(), 1, {}, path, source};
  SDL_Surface* s = images_.surface(path);
  const FillEffect* e = n.fillEffect();
  const FilterFn* fn = e ? filters_.find(e->name) : nullptr;
  if (!s || !fn) return k.view;
  SDL_Rect part{0, 0, s->w, s->h};
  if (!source.empty) {
    part = {static_cast<int>(source.xMin), static_cast<int>(source.yMin),
            static_cast<int>(std::lround(source.width())), static_cast<int>(std::lround(source.height()))};
    part.w = std::clamp(part.w, 0, s->w - std::clamp(part.x, 0, s->w));
    part.h = std::clamp(part.h, 0, s->h - std::clamp(part.y, 0, s->h));
  }
  if (part.w <= 0 || part.h <= 0) return k.view;
  PixelBuffer px{part.w, part.h, std::vector<uint8_t>(size_t(part.w) * part.h * 4)};
  SDL_LockSurface(s);
  for (int row = 0; row < part.h; ++row) {
    const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + (part.y + row) * s->pitch + part.x * 4;
    std::memcpy(&px.rgba[size_t(row) * part.w * 4], src, size_t(part.w) * 4);
  }
  SDL_UnlockSurface(s);
  (*fn)(px, *e);
  ++stats_.filterRuns;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32,
                                                        px.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (out) {
    k.view = {upload(out), px.width, px.height};
    SDL_FreeSurface(out);
  }
  return k.view;
}

void TextureCache::sweep(const NodeRegistry& registry) {
  for (auto* m : {&texts_, &filtered_}) {
    for (auto it = m->begin(); it != m->end();) {
      NodeHandle h{static_cast<uint32_t>(it->first >> 32), static_cast<uint32_t>(it->first)};
      if (registry.resolve(h)) {
        ++it;
        continue;
      }
      if (it->second.view.texture) SDL_DestroyTexture(it->second.view.texture);
      it = m->erase(it);
    }
  }
}

}  // namespace engine
