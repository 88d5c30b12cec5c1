#include "engine/audio/audio.h"

namespace engine {

SoundHandle RecordingAudio::loadSound(const std::string& path) {
  loaded.push_back(path);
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
      if (!busy_.count(c)) channel = c;
    }
    if (channel == 0) return 0;
  }
  busy_.insert(channel);
  plays.push_back({it->second, channel, options.loops});
  if (onPlay) onPlay(Play(plays.back()));  // a copy: the hook may play again
  return channel;
}

void RecordingAudio::stop(int channel) {
  stops.push_back(channel);
  busy_.erase(channel);
}

void RecordingAudio::stopAll() {
  stops.push_back(0);
  busy_.clear();
}

}  // namespace engine
