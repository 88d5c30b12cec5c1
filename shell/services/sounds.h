#pragma once
// The game's sound effects and music behind one switch. Every function does nothing while
// the switch is off, except soundMusic, which always stops the music first.
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/owner.h"
#include "engine/time/timers.h"

namespace vandrel {

class Sounds {
 public:
  // Sound paths are looked up under resourcesDir (empty: as given).
  Sounds(engine::Audio& audio, engine::Timers& timers, std::string resourcesDir = {})
      : audio_(audio), timers_(timers), resources_(std::move(resourcesDir)) {}

  // The shared switch `sound`: 1 while sounds and music play.
  int sound = 1;

  // Loads the five effects and the music once, at start.
  void load();

  void soundButtons();
  void soundCoins();
  void soundRaised();
  void soundAplo();
  // The counter sound is cut 400 ms after it starts.
  void soundCounter();
  // Stops whatever plays on the music channel, then loops the music when the switch is on.
  void soundMusic();

  // A one-off stream played once (the intro's tune); nothing while the switch is off.
  void playStream(const std::string& path);

  static constexpr int kCounterMs = 400;

 private:
  void play(engine::SoundHandle h);
  std::string resource(const std::string& path) const;

  engine::Audio& audio_;
  engine::Timers& timers_;
  std::string resources_;
  engine::Lifetime life_;
  engine::SoundHandle click_ = 0, aplo_ = 0, raised_ = 0, coins_ = 0, counter_ = 0, music_ = 0;
};

}  // namespace vandrel
