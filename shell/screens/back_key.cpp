/*
 * Arms a delayed listener for the back key and decides what a press does. wait_ is set during the
 * delay and listener_ after it, with zero meaning none, so remove() works at either stage and may
 * be repeated.
 */
#include "shell/screens/back_key.h"

#include "shell/scene_names.h"

namespace vandrel {

void BackKey::installLater(engine::Owner owner) {
  // A second call restarts the wait instead of leaving two behind.
  remove();
  wait_ = eng_.timers().performWithDelay(owner, kInstallDelayMs, [this, owner](const engine::TimerEvent&) {
    // The timer has fired, so remove() must no longer cancel it.
    wait_ = 0;
    listener_ = eng_.input().addKeyListener(
        owner, [this](const engine::KeyEvent& e) { return handle(eng_, location_, e); });
  });
}

void BackKey::remove() {
  if (wait_) eng_.timers().cancel(wait_);
  if (listener_) eng_.input().removeKeyListener(listener_);
  wait_ = 0;
  listener_ = 0;
}

bool BackKey::handle(engine::Engine& eng, const Location& location, const engine::KeyEvent& e) {
  if (e.keyName != "back" || e.phase != engine::KeyPhase::Up) return false;
  if (location.backLeadsToMenu()) {
    eng.scenes().gotoScene(scenes::loader, engine::SceneParams().set("script", scenes::menu));
    return false;  // the platform's own handling follows
  }
  return true;
}

}  // namespace vandrel
