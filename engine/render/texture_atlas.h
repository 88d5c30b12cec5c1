#pragma once
// Small pictures, texts and masks share a few large textures ("pages"), so that the renderer
// can draw runs of them in one call. Each is copied in with its edge pixels repeated around
// it, so that sampling at its border gives what a texture of its own would. A page whose last
// entry goes is let go, except the first, which also holds a white square for plain fills.
#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/sdl_handles.h"
#include "engine/render/shelf_packer.h"

namespace engine {

struct AtlasSlot {
  SDL_Texture* texture = nullptr;
  SDL_Rect rect{};  // the entry's pixels within its page
  int page = -1;
};

class TextureAtlas {
 public:
  // Larger entries keep a texture of their own.
  static constexpr int kMaxSide = 512;

  explicit TextureAtlas(SDL_Renderer* r);
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // An RGBA32 surface copied into a page; nothing when it is too large or no page can be made.
  std::optional<AtlasSlot> add(SDL_Surface* rgba);
  void remove(const AtlasSlot& slot);
  // Two by two white pixels inside a white border, for plain fills drawn with the pictures.
  const AtlasSlot& white() const { return white_; }
  int pageSize() const { return pageSize_; }
  size_t pages() const;

 private:
  struct Page {
    TextureHandle texture;
    ShelfPacker packer;
  };
  std::optional<AtlasSlot> placeIn(size_t page, int w, int h);
  bool upload(const AtlasSlot& at, SDL_Surface* rgba);

  SDL_Renderer* r_;
  int pageSize_;
  std::vector<std::unique_ptr<Page>> pages_;  // a null entry is a page let go
  AtlasSlot white_;
};

}  // namespace engine
