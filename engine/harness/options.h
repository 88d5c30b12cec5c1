#pragma once
// The vandrel command line: --headless, --screen WxH, --lang CODE, --platform NAME,
// --docs DIR, --resources DIR, --server URL, --script FILE, --verbose.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ProgramOptions {
  bool headless = false;
  int screenWidth = 1366;
  int screenHeight = 768;
  bool screenGiven = false;  // --screen was on the command line
  // The platform stand-ins' lines (analytics, notifications, game services) on the console too,
  // not only in their log file.
  bool verbose = false;
  std::string lang, platform, docs, resources, server, script;
};

// nullopt with a message in error for an unknown option or a bad value.
std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args,
                                           std::string& error);
std::string usage();

}  // namespace engine
