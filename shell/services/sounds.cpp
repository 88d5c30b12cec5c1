/*
 * Plays effects and music through handles that load() fills, so load() must run before the sounds
 * are used. `sound` is read at each call: changing it does not touch music already playing until
 * soundMusic() runs again.
 */
#include "shell/services/sounds.h"

#include "engine/fs/folders.h"

namespace vandrel {

void Sounds::load() {
  click_ = audio_.loadSound(resource("sounds/click.mp3"));
  aplo_ = audio_.loadSound(resource("sounds/aplo.mp3"));
  raised_ = audio_.loadSound(resource("sounds/raised.mp3"));
  coins_ = audio_.loadSound(resource("sounds/coins.mp3"));
  counter_ = audio_.loadSound(resource("sounds/counter.mp3"));
  music_ = audio_.loadSound(resource("sounds/main.mp3"));
}

std::string Sounds::resource(const std::string& path) const {
  return resources_.empty() ? path : engine::Folders::join(resources_, path);
}

void Sounds::play(engine::SoundHandle h) {
  if (sound != 1) return;
  audio_.play(h);
}

void Sounds::soundButtons() { play(click_); }
void Sounds::soundCoins() { play(coins_); }
void Sounds::soundRaised() { play(raised_); }
void Sounds::soundAplo() { play(aplo_); }

void Sounds::soundCounter() {
  if (sound != 1) return;
  int channel = audio_.play(counter_);
  // Channel 0 means nothing started, so there is nothing to cut.
  if (channel == 0) return;
  // The callback uses `this`, so the timer is tied to the owner from life_.
  timers_.performWithDelay(
      life_.owner(), kCounterMs, [this, channel](const engine::TimerEvent&) { audio_.stop(channel); });
}

void Sounds::soundMusic() {
  // Stopping before the switch is checked lets this call silence the music after `sound` is turned
  // off.
  audio_.stop(engine::kMusicChannel);
  if (sound != 1) return;
  audio_.play(music_, {.channel = engine::kMusicChannel, .loops = -1});
}

void Sounds::playStream(const std::string& path) {
  if (sound != 1) return;
  audio_.play(audio_.loadStream(resource(path)));
}

}  // namespace vandrel
