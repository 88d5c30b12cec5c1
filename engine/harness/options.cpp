/*
 * Turns the command line into ProgramOptions in one pass from left to right. A switch sets its
 * flag; an option with a value takes the next argument, copied as it is for text and checked for
 * --relay and --screen. The first mistake ends the pass with a message in error, and an option
 * given twice keeps its last value.
 */
#include "engine/harness/options.h"

#include <cstdio>

namespace engine {

std::string usage() {
  return "usage: vandrel [--headless] [--real-clock] [--screen WxH] [--lang CODE] [--platform NAME] "
         "[--docs DIR] [--resources DIR] [--server URL] [--relay HOST:PORT] [--script FILE] [--verbose]";
}

bool parseHostPort(const std::string& text, std::string& host, int& port) {
  // The last colon splits off the port: "[::1]:7000" gives "[::1]", then "::1" once the brackets
  // are gone, and 7000.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string h = text.substr(0, colon);
  if (h.front() == '[') {
    if (h.size() < 3 || h.back() != ']') return false;
    h = h.substr(1, h.size() - 2);
  } else if (h.find(':') != std::string::npos) {
    return false;  // a bare IPv6 address is ambiguous: it goes in brackets
  }
  int p = 0;
  for (size_t i = colon + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    p = p * 10 + (c - '0');
    // Checked at each digit, so p never grows past 655359 and cannot overflow however long the
    // text is.
    if (p > 65535) return false;
  }
  if (p < 1) return false;
  // Written only now, so a refused text leaves the caller's host and port alone.
  host = h;
  port = p;
  return true;
}

std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args,
                                           std::string& error) {
  ProgramOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool* flag = a == "--headless" ? &o.headless : a == "--verbose" ? &o.verbose : a == "--real-clock" ? &o.realClock : nullptr;
    if (flag) {
      *flag = true;
      continue;
    }
    std::string* target = a == "--lang"        ? &o.lang
                          : a == "--platform"  ? &o.platform
                          : a == "--docs"      ? &o.docs
                          : a == "--resources" ? &o.resources
                          : a == "--server"    ? &o.server
                          : a == "--script"    ? &o.script
                                               : nullptr;
    const bool screen = a == "--screen", relay = a == "--relay";
    if (!target && !screen && !relay) {
      error = "unknown option " + a;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (target) {
      *target = v;
      continue;
    }
    if (relay) {
      if (!parseHostPort(v, o.relayHost, o.relayPort)) {
        error = "--relay wants HOST:PORT, got " + v;
        return std::nullopt;
      }
      continue;
    }
    int w = 0, h = 0;
    char tail = 0;
    // tail catches anything after the height: "1280x720" fills two fields and passes, "1280x720p"
    // fills three and fails.
    if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 16384 ||
        h > 16384) {
      error = "--screen wants WIDTHxHEIGHT in pixels, got " + v;
      return std::nullopt;
    }
    o.screenWidth = w;
    o.screenHeight = h;
    // Makes firstWindowSize pass over the remembered size.
    o.screenGiven = true;
  }
  return o;
}

}  // namespace engine
