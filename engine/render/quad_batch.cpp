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

void QuadBatch::beginFrame() {
  discard();
  clearFirst_ = true;
}

QuadBatch::Run& QuadBatch::runFor(const BatchState& s) {
  if (runs_.empty() || !(runs_.back().state == s)) runs_.push_back({s, indices_.size(), 0});
  return runs_.back();
}

void QuadBatch::quad(const BatchState& s, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                     SDL_Color c) {
  Run& run = runFor(s);
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], c, uv[i]});
  for (int k : split_) indices_.push_back(first + k);
  run.indexCount += 6;
}

void QuadBatch::fan(const BatchState& s, const std::vector<SDL_FPoint>& ring, SDL_Color c) {
  if (ring.size() < 3) return;
  Run& run = runFor(s);
  const int first = static_cast<int>(vertices_.size());
  for (const SDL_FPoint& p : ring) vertices_.push_back({p, c, {0, 0}});
  for (int i = 1; i + 1 < static_cast<int>(ring.size()); ++i) {
    indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    run.indexCount += 3;
  }
}

void QuadBatch::hideAllHeld() {
  discard();
  clearFirst_ = false;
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
  runs_.clear();
  vertices_.clear();
  indices_.clear();
}

void QuadBatch::flush() {
  if (clearFirst_) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);  // the whole target, whatever the clip
    clearFirst_ = false;
  }
  for (const Run& run : runs_) {
    if (run.indexCount == 0) continue;
    applyClip(run.state.clip);
    if (run.state.texture) {
      // A blend mode the target cannot do (the software target has no "screen") falls back to
      // adding, as before batching.
      if (SDL_SetTextureBlendMode(run.state.texture, run.state.blend) != 0) {
        SDL_SetTextureBlendMode(run.state.texture, SDL_BLENDMODE_ADD);
      }
    } else if (SDL_SetRenderDrawBlendMode(r_, run.state.blend) != 0) {
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
    }
    SDL_RenderGeometry(r_, run.state.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data() + run.firstIndex, static_cast<int>(run.indexCount));
    ++stats_.drawCalls;
  }
  discard();
}

}  // namespace engine
