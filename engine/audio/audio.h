#pragma once
// Sounds and music. Channels are numbered from 1; channel 1 is kept for the music, so a
// sound played on "any channel" never lands there. Without a sound device everything still
// answers (loads give handles, plays give channel 0) and the game runs on silently.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

using SoundHandle = int;  // 0: nothing loaded
constexpr int kMusicChannel = 1;
constexpr int kChannelCount = 16;

struct PlayOptions {
  int channel = 0;  // 0: any free channel other than the music's
  int loops = 0;    // extra plays after the first; -1 for ever
};

class Audio {
 public:
  virtual ~Audio() = default;
  // A whole sound decoded up front; 0 (and a console line) when the file cannot be read.
  virtual SoundHandle loadSound(const std::string& path) = 0;
  // A longer piece (intro, music). Decoded the same way here; kept apart for the game's sake.
  virtual SoundHandle loadStream(const std::string& path) = 0;
  // The channel it plays on, 0 when nothing plays.
  virtual int play(SoundHandle sound, PlayOptions options = {}) = 0;
  virtual void stop(int channel) = 0;
  virtual void stopAll() = 0;
  virtual void setMasterVolume(double volume) = 0;  // 0 to 1
  virtual double masterVolume() const = 0;
  virtual bool isPlaying(int channel) const = 0;
  virtual bool hasDevice() const = 0;
  // The process ends right after this (a window run's AtOnce end): sounds stop, and what the
  // system takes back on its own (the device, the sound library's threads) is left to it.
  virtual void endWithProcess() {}
};

class SdlAudio final : public Audio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  SoundHandle loadSound(const std::string& path) override;
  SoundHandle loadStream(const std::string& path) override { return loadSound(path); }
  int play(SoundHandle sound, PlayOptions options = {}) override;
  void stop(int channel) override;
  void stopAll() override;
  void setMasterVolume(double volume) override;
  double masterVolume() const override { return volume_; }
  bool isPlaying(int channel) const override;
  bool hasDevice() const override { return device_; }
  void endWithProcess() override;

 private:
  bool device_ = false;
  bool sdlAudioStarted_ = false;
  bool leftToProcess_ = false;
  double volume_ = 1;
  SoundHandle next_ = 1;
  std::map<SoundHandle, void*> chunks_;  // Mix_Chunk*, null without a device
};

// Records what the game asked. A sound plays for kRecordedSoundMs on the clock given, once more
// for each loop, and frees its channel when it ends or is stopped, as a device's mixer does;
// one that loops for ever plays until stopped. finish() ends one at once.
class RecordingAudio final : public Audio {
 public:
  static constexpr int64_t kRecordedSoundMs = 1000;
  struct Play {
    std::string path;
    int channel;
    int loops;
  };
  explicit RecordingAudio(const Clock& clock) : clock_(clock) {}

  SoundHandle loadSound(const std::string& path) override;
  SoundHandle loadStream(const std::string& path) override;
  int play(SoundHandle sound, PlayOptions options = {}) override;
  void stop(int channel) override;
  void stopAll() override;
  void setMasterVolume(double volume) override { volume_ = volume; }
  double masterVolume() const override { return volume_; }
  bool isPlaying(int channel) const override;
  bool hasDevice() const override { return true; }

  void finish(int channel) { endsAt_.erase(channel); }
  std::vector<std::string> loaded;  // paths, "stream:" before streams
  std::vector<Play> plays;
  // Called after each recorded play (a test may act from inside the code that played it).
  std::function<void(const Play&)> onPlay;
  std::vector<int> stops;  // channels stopped; 0 for stopAll

 private:
  const Clock& clock_;
  double volume_ = 1;
  std::map<SoundHandle, std::string> paths_;
  std::map<int, int64_t> endsAt_;  // by channel, on the clock; the largest value for ever
};

}  // namespace engine
