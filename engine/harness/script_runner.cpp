#include "engine/harness/script_runner.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/engine.h"
#include "engine/harness/tree_query.h"

namespace engine {

namespace {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool numbers(std::istringstream& in, std::initializer_list<double*> out) {
  for (double* d : out) {
    if (!(in >> *d)) return false;
  }
  std::string extra;
  return !(in >> extra);
}

// The waits: for a visible text or picture, or a file, to come, or for a text or picture to go.
struct WaitKind {
  const char* what;
  const char* argument;
  bool gone;
};

const WaitKind* waitKind(const std::string& cmd) {
  static const std::map<std::string, WaitKind> kinds = {
      {"wait-text", {"text", "TEXT", false}},       {"wait-image", {"image", "PATH", false}},
      {"wait-file", {"file", "PATH", false}},       {"wait-no-text", {"text", "TEXT", true}},
      {"wait-no-image", {"image", "PATH", true}},
  };
  auto it = kinds.find(cmd);
  return it == kinds.end() ? nullptr : &it->second;
}

}  // namespace

int ScriptRunner::fail(int status, const std::string& msg) {
  eng_.console().line("script line " + std::to_string(lineNo_) + ": " + msg);
  return status;
}

ScriptRunner::RealTime ScriptRunner::machineRealTime() {
  using Steady = std::chrono::steady_clock;
  return {.nowMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch()).count();
          },
          .pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }};
}

int ScriptRunner::runFile(const std::string& path) {
  std::ifstream f(path);
  if (!f) return fail(2, "cannot read script " + path);
  std::stringstream ss;
  ss << f.rdbuf();
  return runText(ss.str());
}

int ScriptRunner::runText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  lineNo_ = 0;
  while (std::getline(in, line)) {
    ++lineNo_;
    if (int status = runLine(line)) return status;
    if (eng_.stopRequested()) {
      eng_.console().line("script line " + std::to_string(lineNo_) + ": stopped, the program is ending");
      return 0;
    }
  }
  return 0;
}

int ScriptRunner::runLine(const std::string& raw) {
  std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return 0;
  size_t sp = line.find(' ');
  std::string cmd = line.substr(0, sp);
  std::string rest = sp == std::string::npos ? "" : trim(line.substr(sp + 1));
  std::istringstream args(rest);
  Input& input = eng_.input();

  if (cmd == "wait") {
    double ms = 0;
    if (!numbers(args, {&ms}) || ms < 0) return fail(2, "wait wants MS");
    eng_.advance(static_cast<int64_t>(ms));
  } else if (cmd == "settle") {
    // Replies come over a real network from a real server, which a busy machine may make slow:
    // the bound is real time, however little of the game's time the frames take.
    const int64_t start = realTime.nowMs();
    auto spent = [&] { return realTime.nowMs() - start; };
    eng_.advance(kFrameMsCeil);  // let queued scene changes and replies land first
    while (eng_.busy() && spent() < settleLimitMs && !eng_.stopRequested()) {
      realTime.pause();
      eng_.advance(kFrameMsCeil);
    }
    if (eng_.busy() && !eng_.stopRequested())
      eng_.console().line("settle: still busy after " + std::to_string(spent()) + " ms");
  } else if (cmd == "tap") {
    double x, y;
    if (!numbers(args, {&x, &y})) return fail(2, "tap wants X Y");
    input.tap(x, y);
  } else if (cmd == "tap-text" || cmd == "tap-image") {
    if (rest.empty()) return fail(2, cmd + " wants an argument");
    if (!tap(eng_, cmd == "tap-text" ? tappableText(eng_, rest) : tappableImage(eng_, rest)))
      return fail(1, "nothing on the screen to tap: " + rest);
  } else if (cmd == "drag") {
    double x1, y1, x2, y2, ms;
    if (!numbers(args, {&x1, &y1, &x2, &y2, &ms}) || ms < 0) {
      return fail(2, "drag wants X1 Y1 X2 Y2 MS");
    }
    int steps = std::max(1, static_cast<int>(ms / kFrameMsFloor));
    input.touch(TouchPhase::Began, x1, y1);
    for (int i = 1; i <= steps; ++i) {
      int64_t before = static_cast<int64_t>(ms * (i - 1) / steps);
      int64_t after = static_cast<int64_t>(ms * i / steps);
      eng_.advance(after - before);
      double k = double(i) / steps;
      input.touch(TouchPhase::Moved, x1 + (x2 - x1) * k, y1 + (y2 - y1) * k);
    }
    input.touch(TouchPhase::Ended, x2, y2);
  } else if (cmd == "key") {
    if (rest.empty()) return fail(2, "key wants a key name");
    input.key({rest, KeyPhase::Down});
    input.key({rest, KeyPhase::Up});
  } else if (cmd == "suspend" || cmd == "resume") {
    input.system({cmd == "suspend" ? SystemEventType::ApplicationSuspend
                                   : SystemEventType::ApplicationResume});
  } else if (cmd == "screenshot") {
    if (rest.empty()) return fail(2, "screenshot wants FILE.png");
    if (!eng_.screenshot(rest)) return fail(2, "cannot write " + rest);
  } else if (cmd == "dump") {
    if (rest.empty()) return fail(2, "dump wants FILE.json");
    std::ofstream out(rest);
    out << dumpTree(eng_.display()) << '\n';
    if (!out) return fail(2, "cannot write " + rest);
  } else if (cmd == "scene") {
    // Some scenes have no way in but their name.
    if (rest.empty()) return fail(2, "scene wants a scene name");
    eng_.scenes().gotoScene(rest);
  } else if (cmd == "expect-text") {
    Node* n = findByText(eng_.display(), rest);
    if (!n || !n->visibleOnScreen()) return fail(1, "expected text not visible: " + rest);
  } else if (const WaitKind* kind = waitKind(cmd)) {
    // Another running game or a server decides when a text or a picture comes or goes (a reply
    // lands on whatever frame it arrives), and another scripted game writes the file (a dump or
    // a screenshot) when it has got somewhere, so that two games can take turns. The wait is
    // bounded and gives the network real time, as settle does.
    double ms = 0;
    std::string what;
    if (!(args >> ms) || ms < 0 || !std::getline(args >> std::ws, what) || what.empty())
      return fail(2, cmd + " wants MS " + kind->argument);
    auto present = [&] {
      if (kind->what == std::string("file")) return std::filesystem::exists(what);
      Node* n = kind->what == std::string("text") ? findByText(eng_.display(), what)
                                                  : findByImage(eng_.display(), what);
      return n && n->visibleOnScreen();
    };
    for (int64_t spent = 0; present() == kind->gone; spent += kFrameMsCeil) {
      if (eng_.stopRequested()) return 0;
      if (spent >= static_cast<int64_t>(ms))
        return fail(1, std::string(kind->what) + (kind->gone ? " did not go" : " did not come") +
                           " within " + std::to_string(spent) + " ms: " + what);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      eng_.advance(kFrameMsCeil);
    }
  } else if (auto own = commands_.find(cmd); own != commands_.end()) {
    if (int status = own->second(rest)) return fail(status, cmd + " failed");
  } else {
    return fail(2, "unknown command: " + cmd);
  }
  return 0;
}

}  // namespace engine
