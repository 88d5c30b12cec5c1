#pragma once
// A real window for measuring the path a player's frames take: the renderer SDL gives a window
// (OpenGL, or a software one where there is none), without waiting for the display's refresh.
// Needs a display (under xvfb-run in a terminal without one).
//
//   testing_support::WindowTarget window(1366, 768);
//   if (!window.ok()) state.SkipWithError(window.error().c_str());
//   eng.setRenderer(engine::makeWindowRenderer(eng, window.renderer()));
#include <string>

#include "engine/render/sdl_handles.h"

namespace testing_support {

class WindowTarget {
 public:
  WindowTarget(int width, int height);
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  std::string rendererName() const;

 private:
  engine::SdlSubsystems video_;
  engine::WindowHandle window_;
  engine::RendererHandle renderer_;
  std::string error_;
};

// Processor time of the whole process (every thread, the GL driver's too), in milliseconds.
double processCpuMs();

}  // namespace testing_support
