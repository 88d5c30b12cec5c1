/*
 * Tests two audio back ends through the same calls: one that plays through SDL_mixer, and one that
 * only records what it was asked to do and times its sounds on a virtual clock. A sound is loaded
 * first for a handle, then played for a channel number; 0 means failure in both. Channels count
 * from 1, and a play that names no channel is not given the music channel. The SDL tests choose
 * the driver through an environment variable, which must be set before the audio object is built.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "support/temp_dir.h"

namespace {

// A short mono 16-bit PCM tone as a WAV file.
void writeWav(const std::string& path, int samples) {
  // Copies the value's bytes as they lie in memory, so the file gets the little-endian order WAV
  // needs only on a little-endian machine.
  auto le32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto le16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  // Two bytes for each sample: 22050 * 5 samples make 220500 bytes, five seconds of sound.
  uint32_t data = static_cast<uint32_t>(samples) * 2;
  o.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file, so the 44-byte header counts as 36.
  le32(o, 36 + data);
  o.write("WAVEfmt ", 8);
  le32(o, 16);
  le16(o, 1);
  le16(o, 1);
  le32(o, 22050);
  le32(o, 44100);
  le16(o, 2);
  le16(o, 16);
  o.write("data", 4);
  le32(o, data);
  // A sawtooth that climbs from 0 to 19600 over 50 samples and starts again, 441 times a second.
  for (int i = 0; i < samples; ++i) le16(o, static_cast<uint16_t>((i % 50) * 400));
}

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  // Empty when the variable was not set before, so that it is unset again rather than left as an
  // empty string.
  std::optional<std::string> old_;
};

}  // namespace

TEST(SdlAudio, PlaysOnChannelsAndKeepsTheMusicChannelForMusic) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir dir;
  writeWav(dir.file("click.wav"), 22050 * 5);  // long enough to still play when asked
  engine::SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  auto click = audio.loadSound(dir.file("click.wav"));
  auto music = audio.loadStream(dir.file("click.wav"));
  ASSERT_NE(click, 0);
  EXPECT_EQ(audio.loadSound(dir.file("missing.mp3")), 0);

  int m = audio.play(music, {engine::kMusicChannel, -1});
  EXPECT_EQ(m, engine::kMusicChannel);
  std::set<int> used;
  // Fills each channel but the music one. A play that failed would put 0 into the set, which the
  // check below would catch.
  for (int i = 0; i < engine::kChannelCount - 1; ++i) used.insert(audio.play(click));
  EXPECT_EQ(used.count(engine::kMusicChannel), 0u);
  EXPECT_EQ(used.count(0), 0u);
  EXPECT_EQ(audio.play(click), 0);  // every other channel is busy
  EXPECT_TRUE(audio.isPlaying(engine::kMusicChannel));
  audio.stop(engine::kMusicChannel);
  EXPECT_FALSE(audio.isPlaying(engine::kMusicChannel));
  audio.setMasterVolume(2);
  EXPECT_EQ(audio.masterVolume(), 1);
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(2));
  EXPECT_EQ(audio.play(999), 0);
}

TEST(SdlAudio, WithoutADeviceTheGameRunsOnAndItIsSaidOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  testing::internal::CaptureStderr();
  engine::SdlAudio audio;
  auto s = audio.loadSound("sounds/click.mp3");
  audio.loadSound("sounds/coins.mp3");
  int played = audio.play(s);
  audio.stop(1);
  audio.setMasterVolume(0.5);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(audio.hasDevice());
  // Without a device a load still gives a usable handle; it is the play that returns 0.
  EXPECT_NE(s, 0);
  EXPECT_EQ(played, 0);
  EXPECT_EQ(audio.masterVolume(), 0.5);
  size_t first = printed.find("no sound device");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(printed.find("no sound device", first + 1), std::string::npos);
}

// An ending process stops the sounds and leaves SDL's audio (and the thread that watches for
// sound cards, which ends only at its next tenth of a second) to the system.
TEST(SdlAudio, EndingWithTheProcessStopsTheSoundsAndLeavesSdlAudioToTheSystem) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir dir;
  writeWav(dir.file("click.wav"), 22050 * 5);
  {
    // The inner scope destroys the audio object before SDL is asked, so the check after it shows
    // that the destructor left SDL's audio open.
    engine::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    const int channel = audio.play(audio.loadSound(dir.file("click.wav")));
    ASSERT_TRUE(audio.isPlaying(channel));
    audio.endWithProcess();
    EXPECT_FALSE(audio.isPlaying(channel));
  }
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  Mix_CloseAudio();  // what the process's end would take back
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(RecordingAudio, RecordsAndPicksFreeChannelsAfterTheMusicChannel) {
  engine::VirtualClock clock;
  engine::RecordingAudio audio(clock);
  auto click = audio.loadSound("sounds/click.mp3");
  auto logo = audio.loadStream("sounds/logo.mp3");
  EXPECT_EQ(audio.play(click), 2);
  EXPECT_EQ(audio.play(click), 3);
  EXPECT_EQ(audio.play(logo, {engine::kMusicChannel, -1}), 1);
  audio.finish(2);
  EXPECT_EQ(audio.play(click), 2);
  audio.stop(3);
  EXPECT_FALSE(audio.isPlaying(3));
  audio.stopAll();
  EXPECT_EQ(audio.loaded, (std::vector<std::string>{"sounds/click.mp3", "stream:sounds/logo.mp3"}));
  ASSERT_EQ(audio.plays.size(), 4u);
  EXPECT_EQ(audio.plays[2].path, "sounds/logo.mp3");
  EXPECT_EQ(audio.plays[2].loops, -1);
  // A stopAll is recorded as a stop of channel 0, after the stop of channel 3.
  EXPECT_EQ(audio.stops, (std::vector<int>{3, 0}));
  EXPECT_EQ(audio.play(0), 0);
}

TEST(RecordingAudio, ChannelsFreeWhenTheirSoundEndsOrIsStopped) {
  engine::VirtualClock clock;
  engine::RecordingAudio audio(clock);
  const int64_t length = engine::RecordingAudio::kRecordedSoundMs;
  auto click = audio.loadSound("sounds/click.mp3");
  auto music = audio.loadStream("sounds/main.mp3");
  audio.play(music, {engine::kMusicChannel, -1});
  // One extra loop means the sound plays twice, so its channel stays busy for two lengths.
  const int twice = audio.play(click, {.loops = 1});
  for (int c = 3; c <= engine::kChannelCount; ++c) EXPECT_EQ(audio.play(click), c);
  EXPECT_EQ(audio.play(click), 0);  // every channel is busy
  clock.advance(length - 1);
  EXPECT_EQ(audio.play(click), 0);
  clock.advance(1);
  EXPECT_TRUE(audio.isPlaying(twice));
  EXPECT_FALSE(audio.isPlaying(3));
  EXPECT_EQ(audio.play(click), 3);  // the first channel whose sound has ended
  // Two lengths have now passed since the first play, which ends the repeated sound, and one since
  // channel 3 was taken again.
  clock.advance(length);
  EXPECT_FALSE(audio.isPlaying(twice));
  EXPECT_FALSE(audio.isPlaying(3));
  clock.advance(100 * length);
  EXPECT_TRUE(audio.isPlaying(engine::kMusicChannel));  // it loops until stopped
  audio.stop(engine::kMusicChannel);
  EXPECT_FALSE(audio.isPlaying(engine::kMusicChannel));
}
