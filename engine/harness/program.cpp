#include "engine/harness/program.h"

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "engine/core/console.h"
#include "engine/engine.h"
#include "engine/fs/folders.h"
#include "engine/harness/desktop_window.h"
#include "engine/harness/script_runner.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

namespace {

EngineConfig configFor(const ProgramOptions& o) {
  EngineConfig c;
  c.screenWidth = o.screenWidth;
  c.screenHeight = o.screenHeight;
  if (!o.resources.empty()) c.resourcesDir = o.resources;
  return c;
}

Point toContent(const ScreenMetrics& m, double px, double py) {
  return {(px - m.offsetX) / m.scale, (py - m.offsetY) / m.scale};
}

// The setup form: the program keeps the engine and hands it to the setup.
class PlainContent final : public ProgramContent {
 public:
  explicit PlainContent(std::unique_ptr<Engine> eng) : eng_(std::move(eng)) {}
  Engine& engine() override { return *eng_; }

 private:
  std::unique_ptr<Engine> eng_;
};

// SIGTERM and SIGINT end a run as the end of its script does: the content goes and closes its
// databases and files, and the status names the signal. SDL would turn them into the quit of a
// closed window, so it installs no handlers of its own. A signal handler can only leave a mark,
// and the mark has to be a global.
volatile std::sig_atomic_t caughtSignal = 0;
extern "C" void markSignal(int signal) { caughtSignal = signal; }

class StopSignals {
 public:
  StopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    caughtSignal = 0;
    struct sigaction mark {};
    mark.sa_handler = markSignal;
    sigemptyset(&mark.sa_mask);
    sigaction(SIGTERM, &mark, &term_);
    sigaction(SIGINT, &mark, &interrupt_);
  }
  ~StopSignals() {
    sigaction(SIGTERM, &term_, nullptr);
    sigaction(SIGINT, &interrupt_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  int caught() const { return caughtSignal; }

 private:
  struct sigaction term_ {}, interrupt_ {};
};

ProgramMaker makerFor(const ProgramSetup& setup) {
  return [setup](std::unique_ptr<Engine> eng, const ProgramOptions& o) {
    if (setup) setup(*eng, o);
    return std::make_unique<PlainContent>(std::move(eng));
  };
}

// The window with its renderer; torn down in the reverse order of making.
struct OpenWindow {
  SdlSubsystems video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
  WindowHandle window;
  RendererHandle renderer;
};

// The first window: the size asked on the command line, else the one the player last chose,
// else the default; shrunk to the display's usable area.
WindowSize firstWindowSize(const ProgramOptions& o, const std::string& memoryFile) {
  WindowSize asked{o.screenWidth, o.screenHeight};
  if (!o.screenGiven && !memoryFile.empty())
    if (auto kept = readWindowSize(memoryFile)) asked = *kept;
  return fitWithin(asked, usableArea());
}

// Null, with a line on the console, when there is no display or no renderer for it.
std::unique_ptr<OpenWindow> openWindow(const ProgramOptions& o, const std::string& title,
                                       const std::string& memoryFile) {
  auto w = std::make_unique<OpenWindow>();
  if (!w->video) {
    std::cerr << "no display available (" << SDL_GetError() << "): running headless instead\n";
    return nullptr;
  }
  const WindowSize size = firstWindowSize(o, memoryFile);
  w->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (w->window) w->renderer.reset(SDL_CreateRenderer(w->window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
  if (w->window && !w->renderer) {
    w->renderer.reset(SDL_CreateRenderer(w->window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!w->renderer) {
    std::cerr << "cannot open a window (" << SDL_GetError() << "): running headless instead\n";
    return nullptr;
  }
  return w;
}

}  // namespace

int runProgram(const std::vector<std::string>& args, const ProgramSetup& setup, const std::string& title) {
  return runProgram(args, makerFor(setup), title);
}
int runHeadless(const ProgramOptions& o, const ProgramSetup& setup) { return runHeadless(o, makerFor(setup)); }
int runWindow(const ProgramOptions& o, const ProgramSetup& setup, const std::string& title) {
  return runWindow(o, makerFor(setup), title);
}

int runProgram(const std::vector<std::string>& args, const ProgramMaker& make, const std::string& title,
               const std::string& dataFolder, ProgramEnd end) {
  std::string error;
  auto o = parseOptions(args, error);
  if (!o) {
    std::cerr << error << '\n' << usage() << '\n';
    return 2;
  }
  return o->headless ? runHeadless(*o, make) : runWindow(*o, make, title, dataFolder, end);
}

int runHeadless(const ProgramOptions& o, const ProgramMaker& make) {
  const StopSignals signals;
  auto made = o.realClock ? std::make_unique<Engine>(configFor(o), std::make_unique<RealClock>())
                          : std::make_unique<Engine>(configFor(o));
  auto content = make(std::move(made), o);
  if (!content) return 1;
  Engine& eng = content->engine();
  eng.setStopCheck([&signals] { return signals.caught() != 0; });
  // On the real clock a frame runs at each frame slot, as in the window, without drawing.
  if (o.realClock) eng.setRealtimePump([&eng] {
    const auto start = std::chrono::steady_clock::now();
    eng.frame();
    std::this_thread::sleep_until(start + std::chrono::milliseconds(kFrameMsFloor));
    return true;
  });
  eng.input().system({SystemEventType::ApplicationStart});
  // No window to minimize: the back key nobody took still sends the game to the background,
  // once until it is back (a script's resume), as the window does.
  bool inBackground = false;
  Lifetime listening;
  eng.input().addSystemListener(listening.owner(), [&inBackground](const SystemEvent& e) {
    if (e.type == SystemEventType::ApplicationSuspend) inBackground = true;
    if (e.type == SystemEventType::ApplicationResume) inBackground = false;
  });
  eng.input().setPlatformKeys([&eng, &inBackground](const KeyEvent& e) {
    if (e.keyName != "back" || e.phase != KeyPhase::Up || inBackground) return;
    eng.console().line("The game went to the background");
    eng.input().system({SystemEventType::ApplicationSuspend});
  });
  int status = 0;
  if (o.script.empty()) {
    eng.advance(1000);
    if (!eng.stopRequested()) eng.console().line("headless: no --script given; ran one second of game time");
  } else {
    ScriptRunner runner(eng);
    content->addScriptCommands(runner);
    status = runner.runFile(o.script);
  }
  eng.input().setPlatformKeys({});
  content.reset();  // the game closes its databases and files
  if (const int signal = signals.caught()) {
    consoleLine("headless: ended on signal " + std::to_string(signal) + ", the game's files closed");
    return 128 + signal;
  }
  return status;
}

int runWindow(const ProgramOptions& asked, const ProgramMaker& make, const std::string& title,
              const std::string& dataFolder, ProgramEnd end) {
  const std::string memoryFile = dataFolder.empty() && asked.docs.empty()
                                     ? std::string()
                                     : Folders::forApp(dataFolder, asked.docs, asked.resources).documentsPath("window.txt");
  const StopSignals signals;  // before SDL starts, which then leaves the signals alone
  std::unique_ptr<OpenWindow> window = openWindow(asked, title, memoryFile);
  if (!window) return runHeadless(asked, make);
  // The screen the game lays out for is the window as it opened.
  ProgramOptions o = asked;
  SDL_GetRendererOutputSize(window->renderer.get(), &o.screenWidth, &o.screenHeight);
  int status = 0;
  {  // the content and its textures go before the window's renderer
    auto made = std::make_unique<Engine>(configFor(o), std::make_unique<RealClock>());
    made->setRenderer(makeWindowRenderer(*made, window->renderer.get()));
    auto content = make(std::move(made), o);
    if (!content) return 1;
    Engine& eng = content->engine();
    DesktopWindow desktop(window->window.get(), window->renderer.get(), eng, memoryFile);
    eng.input().setPlatformKeys([&desktop](const KeyEvent& e) {
      if (e.keyName == "back" && e.phase == KeyPhase::Up) desktop.toBackground();
    });
    eng.input().system({SystemEventType::ApplicationStart});
    const ScreenMetrics& m = eng.display().screen();
    bool running = true, mouseDown = false;
    auto pump = [&]() -> bool {
      Uint32 frameStart = SDL_GetTicks();
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (desktop.handle(ev)) continue;
        switch (ev.type) {
          case SDL_QUIT: running = false; break;
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEBUTTONUP:
          case SDL_MOUSEMOTION: {
            if (ev.type == SDL_MOUSEMOTION && !mouseDown) break;
            const PixelDensity k = desktop.density();
            Point p = ev.type == SDL_MOUSEMOTION ? toContent(m, ev.motion.x * k.x, ev.motion.y * k.y)
                                                 : toContent(m, ev.button.x * k.x, ev.button.y * k.y);
            TouchPhase ph = ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                            : ev.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                           : TouchPhase::Moved;
            mouseDown = ev.type != SDL_MOUSEBUTTONUP;
            eng.input().touch(ph, p.x, p.y);
            break;
          }
          case SDL_KEYDOWN:
          case SDL_KEYUP: {
            SDL_Keycode k = ev.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_BACKSPACE) {
              eng.input().key({"back", ev.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up});
            }
            break;
          }
          default: break;
        }
      }
      desktop.frame();
      eng.frame();
      eng.render();
      eng.renderer().present();
      Uint32 spent = SDL_GetTicks() - frameStart;
      if (spent < Uint32(kFrameMsFloor)) SDL_Delay(Uint32(kFrameMsFloor) - spent);
      return running && signals.caught() == 0;
    };
    eng.setRealtimePump(pump);
    // The window closed, or SIGTERM or SIGINT: advance and the script stop there, as a headless
    // run's do on a signal, and the game closes its files.
    eng.setStopCheck([&running, &signals] { return !running || signals.caught() != 0; });
    if (!o.script.empty()) {
      ScriptRunner runner(eng);
      desktop.addScriptCommands(runner);
      content->addScriptCommands(runner);
      status = runner.runFile(o.script);
    } else {
      while (pump()) {
      }
    }
    eng.setRealtimePump({});
    eng.setStopCheck({});
    eng.input().setPlatformKeys({});
    eng.input().system({SystemEventType::ApplicationExit});
    if (end == ProgramEnd::AtOnce) content->endWithProcess();
  }
  if (const int signal = signals.caught()) {
    consoleLine("window: ended on signal " + std::to_string(signal) + ", the game's files closed");
    status = 128 + signal;
  }
  // The content has closed its databases, files and threads; what is left is memory and the
  // drivers (display and sound), which the system takes back faster on its own.
  if (end == ProgramEnd::AtOnce) {
    SDL_HideWindow(window->window.get());
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

}  // namespace engine
