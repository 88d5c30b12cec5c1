/*
 * Keeps the desktop window, the content's screen and the game's background state in step. The
 * program loop offers each SDL event to handle first and calls frame once per pass; size changes
 * lead to fitContent and the size file, minimizing and restoring to suspend and resume. suspended_
 * makes those two alternate however many events report the same change. minimizedAt_ carries a
 * request from toBackground to a later frame, which hides the window if it is still not minimized.
 */
#include "engine/harness/desktop_window.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/harness/script_runner.h"

namespace engine {

namespace {
// A window manager minimizes within a few frames; without one the window is hidden.
constexpr Uint32 kMinimizeWaitMs = 250;
// Room for the title bar and frame the window manager adds round the window.
constexpr int kDecorationAllowance = 40;
}  // namespace

std::optional<WindowSize> readWindowSize(const std::string& path) {
  std::ifstream in(path);
  WindowSize s;
  std::string extra;
  // Reading extra must fail: "800 600" passes, "800 600 x" does not.
  if (!(in >> s.width >> s.height) || (in >> extra) || s.width < 16 || s.height < 16 || s.width > 16384 ||
      s.height > 16384)
    return std::nullopt;
  return s;
}

bool writeWindowSize(const std::string& path, WindowSize size) {
  std::ofstream out(path, std::ios::trunc);
  out << size.width << ' ' << size.height << '\n';
  return bool(out);
}

WindowSize fitWithin(WindowSize asked, WindowSize area) {
  // An area of 0x0, usableArea's answer when SDL reports no bounds, means no limit.
  if (area.width <= 0 || area.height <= 0) return asked;
  // The tighter axis decides and 1.0 stops growth: 1600x800 in 1200x700 gives min(1, 0.75, 0.875)
  // = 0.75, so 1200x600. The floor of 16 wins over the shape for very flat sizes.
  const double k = std::min({1.0, double(area.width) / asked.width, double(area.height) / asked.height});
  return {std::max(16, int(asked.width * k)), std::max(16, int(asked.height * k))};
}

WindowSize usableArea() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {};
  return {r.w, std::max(16, r.h - kDecorationAllowance)};
}

PixelDensity PixelDensity::of(WindowSize windowUnits, WindowSize pixels) {
  PixelDensity d;
  if (windowUnits.width > 0 && pixels.width > 0) d.x = double(pixels.width) / windowUnits.width;
  if (windowUnits.height > 0 && pixels.height > 0) d.y = double(pixels.height) / windowUnits.height;
  return d;
}

PixelDensity DesktopWindow::density() const {
  WindowSize units, pixels;
  SDL_GetWindowSize(window_, &units.width, &units.height);
  if (SDL_GetRendererOutputSize(renderer_, &pixels.width, &pixels.height) != 0) return {};
  return PixelDensity::of(units, pixels);
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, Engine& eng, std::string memoryFile)
    : window_(window), renderer_(renderer), eng_(eng), memoryFile_(std::move(memoryFile)) {
  fitContent();
}

void DesktopWindow::fitContent() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  Display& d = eng_.display();
  d.setScreen(d.screen().letterboxed(w, h));
}

bool DesktopWindow::handle(const SDL_Event& ev) {
  if (ev.type == SDL_KEYDOWN) {
    const SDL_Keycode k = ev.key.keysym.sym;
    const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT);
    // A held key repeats, and each repeat would switch the mode back again.
    if ((k == SDLK_F11 || altEnter) && !ev.key.repeat) {
      toggleFullscreen();
      return true;
    }
    return false;
  }
  if (ev.type != SDL_WINDOWEVENT) return false;
  switch (ev.window.event) {
    // The window keeps its last frame until the desktop loses it: then it is drawn again.
    case SDL_WINDOWEVENT_EXPOSED:
      eng_.renderer().invalidate();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      eng_.renderer().invalidate();
      fitContent();
      // Full-screen sizes are left out, so the file holds the last ordinary one, in the window
      // units SDL_CreateWindow takes.
      if (!memoryFile_.empty() && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP))
        writeWindowSize(memoryFile_, {ev.window.data1, ev.window.data2});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimizedAt_ = 0;
      suspend();
      break;
    // A window is hidden and shown once as it opens; only the hiding done here counts.
    case SDL_WINDOWEVENT_HIDDEN:
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      eng_.renderer().invalidate();
      resume();
      break;
    default:
      break;
  }
  return true;
}

void DesktopWindow::toBackground() {
  suspend();
  SDL_MinimizeWindow(window_);
  // 0 means no request is pending, so a tick count of 0 is stored as 1.
  minimizedAt_ = std::max<Uint32>(1, SDL_GetTicks());
}

void DesktopWindow::frame() {
  // Unsigned subtraction survives the wrap of the tick count: from 4294967290 to 250 is 256 ms.
  if (!minimizedAt_ || SDL_GetTicks() - minimizedAt_ < kMinimizeWaitMs) return;
  minimizedAt_ = 0;
  if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) SDL_HideWindow(window_);
}

void DesktopWindow::suspend() {
  if (suspended_) return;
  // Set before the event goes out, so a listener that leads back here cannot send a second one.
  suspended_ = true;
  eng_.console().line("The game went to the background");
  eng_.input().system({SystemEventType::ApplicationSuspend});
}

void DesktopWindow::resume() {
  if (!suspended_) return;
  suspended_ = false;
  // Drops a pending hide; a window brought back within 250 ms would otherwise vanish at a later
  // frame.
  minimizedAt_ = 0;
  eng_.console().line("The game is back from the background");
  eng_.input().system({SystemEventType::ApplicationResume});
}

void DesktopWindow::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  eng_.renderer().invalidate();
  fitContent();
}

void DesktopWindow::addScriptCommands(ScriptRunner& runner) {
  // The command holds this, so the runner must not run it after the window object is gone.
  runner.addCommand("window", [this](const std::string& rest) {
    std::istringstream in(rest);
    std::string what;
    in >> what;
    if (what == "restore") {  // as the desktop does when the player brings the window back
      minimizedAt_ = 0;
      SDL_ShowWindow(window_);
      SDL_RestoreWindow(window_);
      // Called directly, so the game resumes without waiting for SDL's event, which then finds
      // suspended_ already cleared.
      resume();
    } else if (what == "fullscreen") {
      toggleFullscreen();
    } else if (int w = 0, h = 0; what == "size" && (in >> w >> h) && w >= 16 && h >= 16) {
      SDL_SetWindowSize(window_, w, h);
    } else {
      return 2;
    }
    eng_.advance(50);  // the window's events arrive with the next frames
    return 0;
  });
}

}  // namespace engine
