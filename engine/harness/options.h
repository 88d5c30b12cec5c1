#pragma once
// The vandrel command line: --headless, --real-clock, --screen WxH, --lang CODE,
// --platform NAME, --docs DIR, --resources DIR, --server URL, --relay HOST:PORT, --script FILE,
// --verbose.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ProgramOptions {
  bool headless = false;
  // A headless run on the real clock, so that two running games can play each other.
  bool realClock = false;
  int screenWidth = 1366;
  int screenHeight = 768;
  bool screenGiven = false;  // --screen was on the command line
  // The platform stand-ins' lines (analytics, notifications, game services) on the console too,
  // not only in their log file.
  bool verbose = false;
  std::string lang, platform, docs, resources, server, script;
  // --relay: where the relay clients connect; port 0 when not given.
  std::string relayHost;
  int relayPort = 0;
};

// "HOST:PORT" (or "[V6HOST]:PORT"), the port 1 to 65535; false when it is not that.
bool parseHostPort(const std::string& text, std::string& host, int& port);

// nullopt with a message in error for an unknown option or a bad value.
std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args,
                                           std::string& error);
std::string usage();

}  // namespace engine
