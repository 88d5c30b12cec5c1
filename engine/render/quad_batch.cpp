#include "engine/render/quad_batch.h"

#include <algorithm>

namespace engine {

// Each target splits a quad the way its own copy of a picture does, so that a pixel centre on
// the diagonal samples the texel it did before batching: the software target finds its
// copies again in the triangles 0-1-2 and 2-3-0; the GL ones draw a copy with the diagonal
// from top-right to bottom-left.
QuadBatch::QuadBatch(SDL_Renderer* r, RenderStats& stats) : r_(r), stats_(stats) {
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  const int softwareSplit[6] = {0, 1, 2, 2, 3, 0}, stripSplit[6] = {0, 1, 3, 3, 1, 2};
  std::copy(software ? softwareSplit : stripSplit, (software ? softwareSplit : stripSplit) + 6, split_);
}

void QuadBatch::begin(const BatchState& s) {
  if (open_ && s == state_) return;
  flush();
  state_ = s;
  open_ = true;
}

void QuadBatch::quad(const BatchState& s, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                     SDL_Color c) {
  begin(s);
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], c, uv[i]});
  for (int k : split_) indices_.push_back(first + k);
}

void QuadBatch::fan(const BatchState& s, const std::vector<SDL_FPoint>& ring, SDL_Color c) {
  if (ring.size() < 3) return;
  begin(s);
  const int first = static_cast<int>(vertices_.size());
  for (const SDL_FPoint& p : ring) vertices_.push_back({p, c, {0, 0}});
  for (int i = 1; i + 1 < static_cast<int>(ring.size()); ++i) {
    indices_.insert(indices_.end(), {first, first + i, first + i + 1});
  }
}

void QuadBatch::applyClip(const SDL_Rect& clip) {
  if (clipKnown_ && SDL_RectEquals(&clip, &clip_)) return;
  SDL_RenderSetClipRect(r_, &clip);
  clip_ = clip;
  clipKnown_ = true;
}

void QuadBatch::mirroredCopy(const BatchState& s, const SDL_Rect& src, const SDL_Rect& dst,
                             SDL_RendererFlip flip, SDL_Color c) {
  flush();
  applyClip(s.clip);
  SDL_SetTextureColorMod(s.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(s.texture, c.a);
  if (SDL_SetTextureBlendMode(s.texture, s.blend) != 0) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_ADD);
  SDL_RenderCopyEx(r_, s.texture, &src, &dst, 0, nullptr, flip);
  // A shared page keeps no colour of its own for the quads that follow.
  SDL_SetTextureColorMod(s.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(s.texture, 255);
  ++stats_.drawCalls;
}

void QuadBatch::discard() {
  vertices_.clear();
  indices_.clear();
  open_ = false;
}

void QuadBatch::flush() {
  if (!open_ || indices_.empty()) {
    open_ = false;
    return;
  }
  applyClip(state_.clip);
  if (state_.texture) {
    // A blend mode the target cannot do (the software target has no "screen") falls back to
    // adding, as before batching.
    if (SDL_SetTextureBlendMode(state_.texture, state_.blend) != 0) {
      SDL_SetTextureBlendMode(state_.texture, SDL_BLENDMODE_ADD);
    }
  } else if (SDL_SetRenderDrawBlendMode(r_, state_.blend) != 0) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
  }
  SDL_RenderGeometry(r_, state_.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++stats_.drawCalls;
  vertices_.clear();
  indices_.clear();
  open_ = false;
}

}  // namespace engine
