// The exhibitions scene in the real program, drawn from an info reply whose texts run to
// thousands of characters: what the program holds at its peak stays near what a plain reply
// costs, since each text is cut to what its place holds as the reply is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/headless_program.h"
#include "support/http_fake.h"
#include "support/temp_dir.h"
#include "tests/exhibitions/expozal_run.h"

namespace vandrel::exhibitions {
namespace {

using Json = nlohmann::json;

// The program's peak resident size in KiB after it has drawn the scene from that reply.
long peakWith(const Json& info, const std::string& shot, std::string& output) {
  testing_support::HttpFake fake;
  fake.onText("POST", "/brimvault/gateway_exhibition.php", info.dump(), 200, "application/json");
  fake.onText("POST", "/brimvault/delivery.php", "");
  testing_support::TempDir dir;
  const std::string script = dir.file("run.txt");
  std::ofstream(script) << "wait 5100\n"
                           "scene expozal\n"
                           "wait 200\n"
                           "settle\n"
                           "wait 100\n"
                           "screenshot "
                        << shot << "\n";
  const auto run = testing_support::runHeadlessGameMeasured(
      {"--lang", "en", "--platform", "Linux", "--screen", "1366x768", "--docs", dir.file("docs"), "--server",
       fake.url(), "--script", script});
  output = run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  return run.peakResidentKb;
}

TEST(ExhibitionPeakResident, TextsOfThousandsOfCharactersCostNoMoreThanPlainOnes) {
  std::string output;
  const std::string shots = VANDREL_BINARY_DIR "/screenshots";
  std::filesystem::create_directories(shots);
  const long plain = peakWith(exhibitionInfo(), shots + "/expozal_plain_texts.png", output);
  // Drawn whole, together these would take some 200 MB of textures.
  const std::string longText(12000, 'W');
  const Json hostile = exhibitionInfo([&](Json& i) {
    for (const char* field : {"id", "prize_energy", "prize_reputation", "last_winner"}) i[field] = longText;
    i["top5"] = {longText, longText};
    i["participants"] = {Json::array({longText, 11, Json::array(), 0, longText, longText})};
  });
  const long cut = peakWith(hostile, shots + "/expozal_long_texts.png", output);
  ASSERT_GT(plain, 0);
  EXPECT_LT(cut - plain, 40 * 1024) << "plain " << plain / 1024 << " MiB, long texts " << cut / 1024 << " MiB";
}

}  // namespace
}  // namespace vandrel::exhibitions
