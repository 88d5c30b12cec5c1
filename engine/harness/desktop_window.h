#pragma once
// The game's window on the desktop, past opening it: the first window's size (the one asked
// for or the one remembered, fitted to the display's usable area), resizing with the content
// area kept whole and letterboxed, full screen on F11 and Alt+Enter, and the platform's own
// handling of a back key that no scene took: the window minimizes and the game gets its
// suspend event, and its resume event when the window is restored. The window keeps its last
// frame while nothing changes; one exposed, resized, shown or restored is drawn again.
#include <SDL.h>

#include <optional>
#include <string>

namespace engine {

class Engine;
class ScriptRunner;

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The size kept in the data folder ("W H"); nothing when the file is missing or damaged.
std::optional<WindowSize> readWindowSize(const std::string& path);
bool writeWindowSize(const std::string& path, WindowSize size);
// The asked size, shrunk with its shape kept until it fits the area; never grown.
WindowSize fitWithin(WindowSize asked, WindowSize area);

// The display's usable area (without panels and docks), less room for a title bar.
WindowSize usableArea();

// The drawing's pixels per window unit on each axis: 1 on most desktops, 2 where a high-density
// display gives the window twice its size in pixels while the pointer still moves in units.
struct PixelDensity {
  double x = 1, y = 1;
  static PixelDensity of(WindowSize windowUnits, WindowSize pixels);
};

class DesktopWindow {
 public:
  // memoryFile: where the chosen size is kept; empty keeps nothing.
  DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, Engine& eng, std::string memoryFile);

  // Window events and the window's own keys (F11, Alt+Enter); true when the event was one.
  bool handle(const SDL_Event& ev);
  // Once a frame: a window that no window manager minimized is hidden instead.
  void frame();
  // The back key nobody took: to the background, as on a phone.
  void toBackground();
  // `window restore`, `window size W H` and `window fullscreen` for scripts and tests.
  void addScriptCommands(ScriptRunner& runner);
  // What a pointer position from the window's events is multiplied by to reach the drawing's
  // pixels, as the window is now.
  PixelDensity density() const;

 private:
  void fitContent();
  void suspend();
  void resume();
  void toggleFullscreen();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Engine& eng_;
  std::string memoryFile_;
  bool suspended_ = false;
  Uint32 minimizedAt_ = 0;  // when toBackground asked for it; 0 once it is done
};

}  // namespace engine
