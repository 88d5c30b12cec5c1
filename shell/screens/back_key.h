#pragma once
// The platform's back key, with one meaning in every main scene: consumed and ignored until
// the credits have been seen (`location`), then a trip to the menu through the loader.
// MainScene holds one, installs it 500 ms after its create and removes it in its hide.
#include <cstdint>

#include "engine/engine.h"
#include "shell/location.h"

namespace vandrel {

class BackKey {
 public:
  static constexpr int kInstallDelayMs = 500;
  BackKey(engine::Engine& eng, const Location& location) : eng_(eng), location_(location) {}
  ~BackKey() { remove(); }
  BackKey(const BackKey&) = delete;
  BackKey& operator=(const BackKey&) = delete;

  // Arms the 500 ms wait; the wait dies with the owner (the scene) or with remove().
  void installLater(engine::Owner owner);
  // Cancels the wait or removes the listener, whichever is there.
  void remove();
  bool installed() const { return listener_ != 0; }

  // What the handler does with one key event; true when it consumed the key.
  static bool handle(engine::Engine& eng, const Location& location, const engine::KeyEvent& e);

 private:
  engine::Engine& eng_;
  const Location& location_;
  engine::TimerId wait_ = 0;
  uint64_t listener_ = 0;
};

}  // namespace vandrel
