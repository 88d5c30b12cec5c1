#pragma once
// The console: one line per message, to stderr. Failures the game only reports go through
// here. consoleLine writes straight to stderr; an engine's Console can be redirected by a test
// or tool, and prints its "once" lines (a missing file, a missing font) the first time only.
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

void consoleLine(std::string_view line);

class Console {
 public:
  using Sink = std::function<void(const std::string&)>;
  Console() : sink_([](const std::string& s) { consoleLine(s); }) {}
  void setSink(Sink s) { sink_ = std::move(s); }
  void line(const std::string& s) { sink_(s); }
  void once(const std::string& key, const std::string& s) {
    if (seen_.insert(key).second) sink_(s);
  }

 private:
  Sink sink_;
  std::set<std::string> seen_;
};

}  // namespace engine
