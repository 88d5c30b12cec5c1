#pragma once
// Textures the renderer keeps between frames: one per picture file, one per text (rebuilt only
// when the text's look or the screen scale changes) and one per filtered node (rebuilt only
// when its effect, its picture or its frame changes). Entries of removed nodes are dropped.
#include <map>
#include <string>
#include <tuple>

#include "engine/display/node.h"
#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class ImageLibrary;
class FontLibrary;
class FilterRegistry;
class Text;

struct TextureView {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;  // pixels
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
  TextureView text(const Text& t, double scale);
  // The node's picture (or the given part of it) through its fill filter.
  TextureView filtered(const Node& n, const std::string& path, const Bounds& source);
  // White with the shape in alpha, for rounded rectangles drawn without rotation.
  TextureView roundedMask(int w, int h, int radius);
  // Drops entries whose node is gone; call once per frame.
  void sweep(const NodeRegistry& registry);

 private:
  struct Keyed {
    uint64_t version = 0;
    double scale = 0;
    TextureView view;
    // Filtered pictures only: what was filtered, since a sprite's frame may change.
    std::string path;
    Bounds source;
  };
  SDL_Texture* upload(SDL_Surface* s);
  static uint64_t key(NodeHandle h) { return (uint64_t(h.slot) << 32) | h.gen; }

  SDL_Renderer* r_;
  ImageLibrary& images_;
  FontLibrary& fonts_;
  const FilterRegistry& filters_;
  RenderStats& stats_;
  std::map<std::string, TextureView> images_cache_;
  uint64_t imagesGeneration_ = 0;
  std::map<uint64_t, Keyed> texts_;
  std::map<uint64_t, Keyed> filtered_;
  std::map<std::tuple<int, int, int>, TextureView> masks_;
};

}  // namespace engine
