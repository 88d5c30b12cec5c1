#pragma once
// Owning holders for what SDL hands out, so that every way out of a function frees it, in
// the reverse order of making.
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace engine {

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;

// SDL subsystems started for as long as this lives; false when they could not start.
class SdlSubsystems {
 public:
  explicit SdlSubsystems(uint32_t flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  ~SdlSubsystems() {
    if (flags_) SDL_QuitSubSystem(flags_);
  }
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;
  explicit operator bool() const { return flags_ != 0; }

 private:
  uint32_t flags_;
};

}  // namespace engine
