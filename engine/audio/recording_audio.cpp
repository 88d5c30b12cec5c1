/*
 * Stands in for a sound device by keeping, per channel, the clock time at which its sound ends.
 * Nothing runs in the background: isPlaying() compares that time with the clock, so a channel
 * frees itself as time passes.
 */
#include "engine/audio/audio.h"

#include <limits>

namespace engine {

SoundHandle RecordingAudio::loadSound(const std::string& path) {
  loaded.push_back(path);
  // Paths are never removed, so the count gives a new handle each time, starting at 1; 0 stays
  // free for "nothing loaded".
  SoundHandle h = static_cast<SoundHandle>(paths_.size()) + 1;
  paths_[h] = path;
  return h;
}

SoundHandle RecordingAudio::loadStream(const std::string& path) {
  SoundHandle h = loadSound(path);
  loaded.back() = "stream:" + path;
  return h;
}

int RecordingAudio::play(SoundHandle sound, PlayOptions options) {
  auto it = paths_.find(sound);
  if (it == paths_.end() || options.channel < 0 || options.channel > kChannelCount) return 0;
  int channel = options.channel;
  if (channel == 0) {
    for (int c = kMusicChannel + 1; c <= kChannelCount && channel == 0; ++c) {
      if (!isPlaying(c)) channel = c;
    }
    if (channel == 0) return 0;
  }
  // Two extra loops end 3000 ms from now; 1LL makes the sum 64-bit. The time is stored before
  // onPlay runs, so the hook finds the channel busy.
  endsAt_[channel] = options.loops < 0 ? std::numeric_limits<int64_t>::max()
                                       : clock_.millisSinceStart() + kRecordedSoundMs * (options.loops + 1LL);
  plays.push_back({it->second, channel, options.loops});
  if (onPlay) onPlay(Play(plays.back()));  // a copy: the hook may play again
  return channel;
}

void RecordingAudio::stop(int channel) {
  stops.push_back(channel);
  endsAt_.erase(channel);
}

void RecordingAudio::stopAll() {
  stops.push_back(0);
  endsAt_.clear();
}

bool RecordingAudio::isPlaying(int channel) const {
  auto it = endsAt_.find(channel);
  return it != endsAt_.end() && clock_.millisSinceStart() < it->second;
}

}  // namespace engine
