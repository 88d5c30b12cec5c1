/*
 * Opens the game's fonts with SDL_ttf and decodes its sounds with SDL_mixer, to show that the
 * files can be used and not merely that they exist. The sound fixture opens an audio device for
 * each test, because the mixer decodes into the device's format.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <set>
#include <string>

#include "resources_dir.h"

namespace {

TEST(Fonts, TheNamedFontsAndTheDefaultOpen) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const char* files[] = {"BebasNeueBold.otf", "BebasNeueRegular.otf", "PTSansCaptionBold.ttf", "default.ttf"};
  for (const char* file : files) {
    auto path = (content_test::resourcesDir() / "fonts" / file).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
    EXPECT_NE(font, nullptr) << path << ": " << TTF_GetError();
    if (font) TTF_CloseFont(font);
  }
  // The default font carries Cyrillic and the rouble sign, which Bebas Neue lacks.
  auto path = (content_test::resourcesDir() / "fonts" / "default.ttf").string();
  TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x0416));  // Ж
  TTF_CloseFont(font);
  TTF_Quit();
}

// Both limits are in seconds and are themselves allowed.
struct SoundCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

class Sounds : public ::testing::Test {
 protected:
  static constexpr int kRate = 44100;
  // SDL's audio has to be running before the mixer can open a device; TearDown undoes the steps in
  // reverse.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_F(Sounds, SevenShortDistinctSoundsDecode) {
  const SoundCase cases[] = {{"click", 0.02, 0.3},  {"aplo", 0.3, 3},   {"raised", 0.05, 1},
                             {"coins", 0.05, 1.5},  {"counter", 0.4, 2}, {"main", 2, 10},
                             {"logo", 0.5, 5.5}};
  std::set<std::string> contents;
  for (const auto& c : cases) {
    auto path = content_test::resourcesDir() / "sounds" / (std::string(c.name) + ".mp3");
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The chunk's length is in bytes, so it is divided by the bytes in one second: at 44100 Hz,
    // one channel and 16 bits that is 88200, and a chunk of 44100 bytes lasts 0.5 s.
    double seconds = double(chunk->alen) / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    EXPECT_GE(seconds, c.minSeconds) << c.name;
    EXPECT_LE(seconds, c.maxSeconds) << c.name;
    Mix_FreeChunk(chunk);
    // The set keeps equal contents once, so a file copied under two names leaves fewer than seven.
    contents.insert(content_test::readFile(path));
  }
  EXPECT_EQ(contents.size(), 7u) << "two sounds are the same file";
}

}  // namespace
