#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/console.h"

namespace engine {

// SDL_mixer counts channels from 0; the game counts from 1.
static int toMixer(int channel) { return channel - 1; }

namespace {
// The sound libraries print their own lines when there is no sound card (ALSA's dozen about
// card 0); the player gets our one line instead, so stderr is shut while they start.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};
}  // namespace

SdlAudio::SdlAudio() {
  std::string why;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else {
      sdlAudioStarted_ = true;
      // A device that plays nowhere (the dummy driver of headless runs and machines without a
      // sound card) sleeps a whole buffer between mixes, and closing it waits for that sleep:
      // a small buffer lets the program end at once. A real device keeps the usual one.
      const char* driver = SDL_GetCurrentAudioDriver();
      const bool silent = driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "disk") == 0);
      if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, silent ? 128 : 2048) != 0) {
        why = Mix_GetError();
      } else {
        device_ = true;
        Mix_AllocateChannels(kChannelCount);
        Mix_ReserveChannels(1);  // the music's channel is never picked for "any channel"
      }
    }
  }
  if (!device_) consoleLine("Audio: no sound device (" + why + "); the game runs on without sound");
}

SdlAudio::~SdlAudio() {
  if (leftToProcess_) return;
  if (device_) {
    Mix_HaltChannel(-1);
    for (auto& [h, chunk] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    Mix_CloseAudio();
  }
  if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL ends its audio by joining a thread that watches for sound cards: it wakes only every
// tenth of a second and then reads the sound library's whole configuration, even on a machine
// with no card at all. An ending process need not wait for it.
void SdlAudio::endWithProcess() {
  if (device_) {
    Mix_HaltChannel(-1);
    for (auto& [h, chunk] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
  }
  chunks_.clear();
  leftToProcess_ = true;
}

SoundHandle SdlAudio::loadSound(const std::string& path) {
  Mix_Chunk* chunk = nullptr;
  if (device_) {
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      consoleLine("Audio: cannot load " + path + ": " + Mix_GetError());
      return 0;
    }
  }
  SoundHandle h = next_++;
  chunks_[h] = chunk;
  return h;
}

int SdlAudio::play(SoundHandle sound, PlayOptions options) {
  auto it = chunks_.find(sound);
  if (!device_ || it == chunks_.end() || !it->second) return 0;
  if (options.channel < 0 || options.channel > kChannelCount) return 0;
  int mixerChannel = options.channel == 0 ? -1 : toMixer(options.channel);
  int got = Mix_PlayChannel(mixerChannel, static_cast<Mix_Chunk*>(it->second), options.loops);
  return got < 0 ? 0 : got + 1;
}

void SdlAudio::stop(int channel) {
  if (device_ && channel >= 1 && channel <= kChannelCount) Mix_HaltChannel(toMixer(channel));
}

void SdlAudio::stopAll() {
  if (device_) Mix_HaltChannel(-1);
}

void SdlAudio::setMasterVolume(double volume) {
  volume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume;
  if (device_) Mix_MasterVolume(static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5));
}

bool SdlAudio::isPlaying(int channel) const {
  return device_ && channel >= 1 && channel <= kChannelCount && Mix_Playing(toMixer(channel)) != 0;
}

}  // namespace engine
