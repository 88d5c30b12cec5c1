/*
 * Opens a shown SDL window with a renderer for benchmarks, and reads the CPU time the process has
 * used. The constructor gives up at the first step that fails and leaves the reason in error_.
 */
#include "support/window_target.h"

#include <sys/resource.h>

namespace testing_support {

WindowTarget::WindowTarget(int width, int height) : video_(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {
  if (!video_) {
    error_ = std::string("no display: ") + SDL_GetError();
    return;
  }
  // These drivers' windows are drawn offscreen: a case measured there would not be a window's.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "dummy" || driver == "offscreen") {
    error_ = "no display: SDL's " + driver + " video driver draws offscreen (SDL_VIDEODRIVER)";
    return;
  }
  window_.reset(SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                 height, SDL_WINDOW_SHOWN));
  if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  // Covers a failed window too, since the renderer is then never created.
  if (!renderer_) error_ = std::string("no window renderer: ") + SDL_GetError();
}

std::string WindowTarget::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0) return "none";
  return info.name;
}

double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  // User and system time of all the process's threads, so it can grow faster than real time; 2 s
  // and 500000 microseconds count as 2500.
  return ms(u.ru_utime) + ms(u.ru_stime);
}

}  // namespace testing_support
