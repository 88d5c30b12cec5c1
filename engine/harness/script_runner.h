#pragma once
// Runs a script of one command a line against an engine (see the README for the commands).
// Blank lines and lines starting with # are skipped.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

class Engine;

class ScriptRunner {
 public:
  explicit ScriptRunner(Engine& eng) : eng_(eng) {}

  // 0 when every line ran; 1 when an expect-text failed; 2 for a bad line or a failed file.
  int runFile(const std::string& path);
  int runText(const std::string& text);
  int runLine(const std::string& line);

  // A command of the content's own (the rest of the line as its argument), returning a
  // status as above; the built-in commands cannot be replaced.
  using Command = std::function<int(const std::string& rest)>;
  void addCommand(const std::string& name, Command fn) { commands_[name] = std::move(fn); }

  // How long a settle waits for the network, in real time.
  int settleLimitMs = 30000;
  // The real time a settle waits by: its clock in milliseconds and the moment it lets pass
  // between frames. The machine's, unless a test drives its own.
  struct RealTime {
    std::function<int64_t()> nowMs;
    std::function<void()> pause;
  };
  RealTime realTime = machineRealTime();
  static RealTime machineRealTime();

 private:
  int fail(int status, const std::string& msg);
  Engine& eng_;
  int lineNo_ = 0;
  std::map<std::string, Command> commands_;
};

}  // namespace engine
