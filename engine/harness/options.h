#pragma once
// The vandrel command line: --headless, --screen WxH, --lang CODE, --platform NAME,
// --docs DIR, --resources DIR, --server URL, --script FILE.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ProgramOptions {
  bool headless = false;
  int screenWidth = 1366;
  int screenHeight = 768;
  std::string lang, platform, docs, resources, server, script;
};

// nullopt with a message in error for an unknown option or a bad value.
std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args,
                                           std::string& error);
std::string usage();

}  // namespace engine
