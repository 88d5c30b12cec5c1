#include "engine/harness/program.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>

#include "engine/engine.h"
#include "engine/harness/script_runner.h"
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

ProgramMaker makerFor(const ProgramSetup& setup) {
  return [setup](std::unique_ptr<Engine> eng, const ProgramOptions& o) {
    if (setup) setup(*eng, o);
    return std::make_unique<PlainContent>(std::move(eng));
  };
}

}  // namespace

int runProgram(const std::vector<std::string>& args, const ProgramSetup& setup) {
  return runProgram(args, makerFor(setup));
}
int runHeadless(const ProgramOptions& o, const ProgramSetup& setup) { return runHeadless(o, makerFor(setup)); }
int runWindow(const ProgramOptions& o, const ProgramSetup& setup) { return runWindow(o, makerFor(setup)); }

int runProgram(const std::vector<std::string>& args, const ProgramMaker& make) {
  std::string error;
  auto o = parseOptions(args, error);
  if (!o) {
    std::cerr << error << '\n' << usage() << '\n';
    return 2;
  }
  return o->headless ? runHeadless(*o, make) : runWindow(*o, make);
}

int runHeadless(const ProgramOptions& o, const ProgramMaker& make) {
  auto content = make(std::make_unique<Engine>(configFor(o)), o);
  if (!content) return 1;
  Engine& eng = content->engine();
  eng.input().system({SystemEventType::ApplicationStart});
  if (o.script.empty()) {
    eng.advance(1000);
    eng.console().line("headless: no --script given; ran one second of game time");
    return 0;
  }
  ScriptRunner runner(eng);
  return runner.runFile(o.script);
}

int runWindow(const ProgramOptions& o, const ProgramMaker& make) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "no display available (" << SDL_GetError() << "): running headless instead\n";
    return runHeadless(o, make);
  }
  SDL_Window* win = SDL_CreateWindow("Vandrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     o.screenWidth, o.screenHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r && win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    std::cerr << "cannot open a window (" << SDL_GetError() << "): running headless instead\n";
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return runHeadless(o, make);
  }
  int status = 0;
  {
    auto made = std::make_unique<Engine>(configFor(o), std::make_unique<RealClock>());
    made->setRenderer(makeWindowRenderer(*made, r));
    auto content = make(std::move(made), o);
    if (!content) {
      SDL_DestroyRenderer(r);
      SDL_DestroyWindow(win);
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return 1;
    }
    Engine& eng = content->engine();
    eng.input().system({SystemEventType::ApplicationStart});
    const ScreenMetrics& m = eng.display().screen();
    bool running = true, mouseDown = false;
    auto pump = [&]() -> bool {
      Uint32 frameStart = SDL_GetTicks();
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
          case SDL_QUIT: running = false; break;
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEBUTTONUP:
          case SDL_MOUSEMOTION: {
            if (ev.type == SDL_MOUSEMOTION && !mouseDown) break;
            Point p = ev.type == SDL_MOUSEMOTION ? toContent(m, ev.motion.x, ev.motion.y)
                                                 : toContent(m, ev.button.x, ev.button.y);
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
          case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
              eng.input().system({SystemEventType::ApplicationSuspend});
            } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
              eng.input().system({SystemEventType::ApplicationResume});
            }
            break;
          default: break;
        }
      }
      eng.frame();
      eng.render();
      eng.renderer().present();
      Uint32 spent = SDL_GetTicks() - frameStart;
      if (spent < 16) SDL_Delay(16 - spent);
      return running;
    };
    eng.setRealtimePump(pump);
    if (!o.script.empty()) {
      ScriptRunner runner(eng);
      status = runner.runFile(o.script);
    } else {
      while (pump()) {
      }
    }
    eng.setRealtimePump({});
    eng.input().system({SystemEventType::ApplicationExit});
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return status;
}

}  // namespace engine
