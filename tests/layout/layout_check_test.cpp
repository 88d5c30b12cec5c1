// The layout check: every screen and popup of the table in screens.cpp, headless, at every
// screen size and in both languages, through the rules of layout_rules.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "layout/layout_rules.h"
#include "layout/screens.h"
#include "support/temp_dir.h"

namespace layout_check {
namespace {

struct Config {
  int width, height;
  const char* lang;
};

// 4:3 (both art scales' sides), 3:2 on the small art, the design's 16:9 and a wide 21:9.
constexpr Config kConfigs[] = {
    {1024, 768, "en"},  {1024, 768, "ru"},  {960, 640, "en"},   {960, 640, "ru"},   {1366, 768, "en"},
    {1366, 768, "ru"},  {2048, 1536, "en"}, {2048, 1536, "ru"}, {2560, 1080, "en"}, {2560, 1080, "ru"},
};

void PrintTo(const Config& c, std::ostream* os) { *os << c.width << "x" << c.height << " " << c.lang; }

const ArtRegions& art() {
  static const ArtRegions regions = ArtRegions::load(VANDREL_BINARY_DIR "/art-regions.txt");
  return regions;
}

// VANDREL_LAYOUT_SHOTS=DIR keeps a screenshot of every screen the check runs, for a person to
// look at: DIR/WxH-LANG-SCREEN.png.
std::string shotPath(const Config& c, const std::string& screen) {
  const char* dir = std::getenv("VANDREL_LAYOUT_SHOTS");
  if (!dir || !*dir) return {};
  std::filesystem::create_directories(dir);
  std::string name = screen;
  for (char& ch : name)
    if (ch == ' ' || ch == ',') ch = '-';
  return std::string(dir) + "/" + std::to_string(c.width) + "x" + std::to_string(c.height) + "-" + c.lang + "-" +
         name + ".png";
}

class LayoutCheck : public ::testing::TestWithParam<Config> {};

TEST_P(LayoutCheck, EveryScreenKeepsItsTextsTargetsAndArtInPlace) {
  ASSERT_TRUE(art().ok()) << "the art generator's regions are missing";
  const Config c = GetParam();
  PixelSource pixels(VANDREL_RESOURCES_DIR);
  GlyphSource glyphs(VANDREL_RESOURCES_DIR);
  // VANDREL_LAYOUT_ONLY=WORDS runs only the screens whose names hold them, for a quick look.
  const char* only = std::getenv("VANDREL_LAYOUT_ONLY");
  for (const Screen& screen : screens()) {
    if (only && *only && screen.name.find(only) == std::string::npos) continue;
    SCOPED_TRACE(screen.name);
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::HttpFake> fake;
    if (screen.serve) {
      fake = std::make_unique<testing_support::HttpFake>();
      screen.serve(*fake);
    }
    testing_support::GameRun run(dir.path(), fake.get());
    ASSERT_TRUE(run.start({.lang = c.lang, .screenWidth = c.width, .screenHeight = c.height}));
    if (!screen.open(run)) continue;
    if (std::string shot = shotPath(c, screen.name); !shot.empty()) run.engine().screenshot(shot);
    std::vector<std::string> faults = checkLayout(run.engine().display(), art(), pixels, glyphs, c.lang);
    std::erase_if(faults, [&](const std::string& f) {
      return std::any_of(screen.accepted.begin(), screen.accepted.end(),
                         [&](const std::string& a) { return f.find(a) != std::string::npos; });
    });
    std::ostringstream all;
    for (const std::string& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << screen.name << " at " << c.width << "x" << c.height << " in " << c.lang << ":"
                                << all.str();
    run.stop();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, ::testing::ValuesIn(kConfigs), [](const auto& p) {
  return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "_" + p.param.lang;
});

}  // namespace
}  // namespace layout_check
