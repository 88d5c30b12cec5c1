#pragma once
// Textures the renderer keeps between frames: one per picture file, one per text (rebuilt only
// when the text's look or the screen scale changes), one per copy of a picture made at the
// size it is drawn (filtered, or shown far smaller than its file), shared by every node that
// shows the same picture, filter and parameters at that size, and one per rounded-rectangle
// mask. Small ones share the atlas's pages, so that runs of them draw in one call. Texts of
// removed nodes go at once; copies and masks no frame has drawn for a while go too.
#include <map>
#include <string>
#include <tuple>

#include "engine/display/node.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/texture_atlas.h"

namespace engine {

class ImageLibrary;
class FontLibrary;
class FilterRegistry;
class Text;

// A picture's pixels within a texture.
struct TextureView {
  SDL_Texture* texture = nullptr;
  SDL_Rect rect{};
  int textureW = 0, textureH = 0;
  bool opaque = false;  // a texture of its own whose every pixel is fully opaque
  explicit operator bool() const { return texture != nullptr; }
};

// A text's texture and where its laid-out box lies in it. The ink may reach past that box (a
// glyph wider than its advance, letters set wider at the screen's size than the layout
// measured them, an accent above the font's ascent); the texture holds all of it.
struct TextTexture {
  TextureView view;
  SDL_Rect box{};  // in the texture's pixels, from its top-left corner
  explicit operator bool() const { return bool(view); }
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* r, ImageLibrary& images, FontLibrary& fonts,
               const FilterRegistry& filters, RenderStats& stats);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  TextureView image(const std::string& path);
  // A text drawn white (the fill colour modulates it) at `scale` pixels per unit.
  TextTexture text(const Text& t, double scale);
  // The picture (or the given part of it, in its pixels) at w by h pixels, through the node's
  // fill filter when it has one.
  TextureView sized(const Node& n, const std::string& path, const Bounds& source, int w, int h);
  // The size to make such a copy at: the size drawn, or the picture's own (sourceW by sourceH)
  // while the node's drawn size keeps changing, so that a zoom does not cost a copy a frame.
  void copySize(const Node& n, int& w, int& h, int sourceW, int sourceH);
  // White with the shape in alpha, for rounded rectangles drawn without rotation.
  TextureView roundedMask(int w, int h, int radius);
  // White pixels for plain fills, on the atlas's first page.
  TextureView white() const;
  // Once per drawn frame: drops the texts of removed nodes and what has not been drawn lately.
  void sweep(const NodeRegistry& registry);
  // At the start of each drawn frame.
  void beginFrame() { provisional_ = false; }
  // Whether this frame drew a picture from its file in place of a copy (its drawn size is
  // still changing), so that a later frame of the same tree would look different.
  bool provisional() const { return provisional_; }
  // How many textures or atlas entries it has made so far.
  uint64_t made() const { return made_; }
  // Lets go of a picture's texture and copies (its file was let go).
  void forgetImage(const std::string& path);

 private:
  // A texture of its own, or a place on an atlas page.
  struct Held {
    TextureHandle own;
    AtlasSlot slot;
    TextureView view;
  };
  struct Keyed {
    uint64_t version = 0;
    double scale = 0;
    Held held;
    SDL_Rect box{};
  };
  struct Recent {
    Held held;
    uint64_t lastFrame = 0;
    std::string path;  // the picture a copy was made from
  };
  Held hold(SDL_Surface* rgba);
  void drop(Held& h);
  static uint64_t key(NodeHandle h) { return (uint64_t(h.slot) << 32) | h.gen; }
  static std::string copyKey(const FillEffect* e, const std::string& path, const Bounds& source, int w, int h);

  SDL_Renderer* r_;
  ImageLibrary& images_;
  FontLibrary& fonts_;
  const FilterRegistry& filters_;
  RenderStats& stats_;
  TextureAtlas atlas_;  // outlives every entry below
  uint64_t frame_ = 0;
  uint64_t made_ = 0;
  bool provisional_ = false;
  std::map<std::string, Held> images_cache_;
  uint64_t imagesGeneration_ = 0;
  std::map<uint64_t, Keyed> texts_;
  std::map<std::string, Recent> sized_;
  struct DrawnSize {
    int w = 0, h = 0;
    uint64_t changedFrame = 0;
  };
  std::map<uint64_t, DrawnSize> drawnSizes_;
  std::map<std::tuple<int, int, int>, Recent> masks_;
};

}  // namespace engine
