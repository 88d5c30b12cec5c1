#include "engine/harness/options.h"

#include <cstdio>

namespace engine {

std::string usage() {
  return "usage: vandrel [--headless] [--screen WxH] [--lang CODE] [--platform NAME] "
         "[--docs DIR] [--resources DIR] [--server URL] [--script FILE] [--verbose]";
}

std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args,
                                           std::string& error) {
  ProgramOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless" || a == "--verbose") {
      (a == "--headless" ? o.headless : o.verbose) = true;
      continue;
    }
    std::string* target = a == "--lang"        ? &o.lang
                          : a == "--platform"  ? &o.platform
                          : a == "--docs"      ? &o.docs
                          : a == "--resources" ? &o.resources
                          : a == "--server"    ? &o.server
                          : a == "--script"    ? &o.script
                                               : nullptr;
    bool screen = a == "--screen";
    if (!target && !screen) {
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
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 16384 ||
        h > 16384) {
      error = "--screen wants WIDTHxHEIGHT in pixels, got " + v;
      return std::nullopt;
    }
    o.screenWidth = w;
    o.screenHeight = h;
    o.screenGiven = true;
  }
  return o;
}

}  // namespace engine
