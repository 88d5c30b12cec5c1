#pragma once
// Collects what the renderer draws, in order, and sends each run that shares a texture, a blend
// mode and a clip rectangle as one SDL_RenderGeometry call. Nothing is reordered, so the result
// is what drawing each piece on its own gives. Runs are held until flush(), so that a piece that
// hides the whole target can drop what it hides (and the clearing) before any of it is drawn.
#include <SDL.h>

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

struct BatchState {
  SDL_Texture* texture = nullptr;  // null: plain colour
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Rect clip{};

  bool operator==(const BatchState& o) const {
    return texture == o.texture && blend == o.blend && SDL_RectEquals(&clip, &o.clip);
  }
};

class QuadBatch {
 public:
  QuadBatch(SDL_Renderer* r, RenderStats& stats);

  // A new frame: the target is cleared to black before the first piece is drawn.
  void beginFrame();
  // Four corners in order (top-left, top-right, bottom-right, bottom-left as drawn), each with
  // its texture coordinate, under one colour.
  void quad(const BatchState& s, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color c);
  // A fan of triangles over a convex ring, in one colour, without a texture.
  void fan(const BatchState& s, const std::vector<SDL_FPoint>& ring, SDL_Color c);
  // The next piece hides the whole target: what is held so far, and the clearing, need not
  // be drawn.
  void hideAllHeld();
  // A mirrored copy on its own (the software target draws it exactly as it always did only
  // through its own copy call): after what is collected, in its place in the order.
  void mirroredCopy(const BatchState& s, const SDL_Rect& src, const SDL_Rect& dst, SDL_RendererFlip flip,
                    SDL_Color c);
  // Sends what is held.
  void flush();
  // Drops what is held (a frame given up half-way).
  void discard();
  // Forget the clip the target was left with (a new frame sets its own).
  void resetClip() { clipKnown_ = false; }

 private:
  struct Run {
    BatchState state;
    size_t firstIndex, indexCount;
  };
  Run& runFor(const BatchState& s);
  void applyClip(const SDL_Rect& clip);

  SDL_Renderer* r_;
  RenderStats& stats_;
  bool clearFirst_ = false;
  std::vector<Run> runs_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Rect clip_{};
  bool clipKnown_ = false;
  int split_[6];  // the two triangles of a quad
};

}  // namespace engine
