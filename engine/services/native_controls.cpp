/*
 * Keeps the requested state in members and passes it on to SDL only while the matching subsystem
 * is running, so the getters also work without SDL.
 */
#include "engine/services/native_controls.h"

#include <SDL.h>

namespace engine {

void DesktopNativeControls::setIdleTimerEnabled(bool enabled) {
  idleTimer_ = enabled;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (enabled) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
  }
}

void DesktopNativeControls::requestExit() {
  // The flag is set even without SDL events, so a loop that checks exitRequested still ends.
  exit_ = true;
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

void DesktopNativeControls::removeTextField(TextFieldId field) {
  // Removing an unfocused field leaves text input as it was.
  if (fields_.remove(field)) applyFocus();
}

void DesktopNativeControls::setKeyboardFocus(TextFieldId field) {
  fields_.focus(field);
  applyFocus();
}

void DesktopNativeControls::applyFocus() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (fields_.focused()) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace engine
