#include "engine/render/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/sdl_handles.h"

namespace engine {

struct ImageLibrary::Entry {
  SurfaceHandle surface;
};

ImageLibrary::ImageLibrary(std::string resourcesDir, Console& console)
    : dir_(std::move(resourcesDir)), console_(console) {}

ImageLibrary::~ImageLibrary() = default;

std::string ImageLibrary::resolve(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return path;
  return dir_ + "/" + path;
}

ImageLibrary::Entry& ImageLibrary::load(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return *it->second;
  auto e = std::make_unique<Entry>();
  std::string full = resolve(path);
  if (SurfaceHandle raw{IMG_Load(full.c_str())}) {
    e->surface.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!e->surface) console_.once("image:" + path, "missing image: " + full);
  return *cache_.emplace(path, std::move(e)).first->second;
}

std::optional<PixelSize> ImageLibrary::size(const std::string& path) {
  Entry& e = load(path);
  if (!e.surface) return std::nullopt;
  return PixelSize{e.surface->w, e.surface->h};
}

SDL_Surface* ImageLibrary::surface(const std::string& path) { return load(path).surface.get(); }

void ImageLibrary::forget(const std::string& path) {
  cache_.erase(path);
  ++generation_;
}

}  // namespace engine
