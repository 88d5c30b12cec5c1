// The game's end in a window: from the last command of its script to the process gone, with the
// platform's own sound (on a machine without a sound card, none: SDL then finds no device) and,
// as its floor, with SDL's dummy audio driver, in turns in one loop (ofFloor is the first over
// the second). Needs a display: xvfb-run -a -s "-screen 0 2560x1440x24" build/bench/bench_program_end
// (under SDL's dummy video driver the window is drawn offscreen and the GL driver's end is left out).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/loopback.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The environment with SDL_AUDIODRIVER set to driver, or taken out when driver is empty.
std::vector<std::string> environmentWith(const std::string& driver) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) out.emplace_back(*e);
  if (!driver.empty()) out.push_back("SDL_AUDIODRIVER=" + driver);
  return out;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// One run of the game in a window on the documents folder for waitMs: its script writes the
// display tree last; the milliseconds from that file closed to the process reaped, or -1.
double endMs(const testing_support::TempDir& dir, const std::string& audioDriver, int serverPort,
             int waitMs) {
  const std::string marker = "end.json";
  std::remove(dir.file(marker).c_str());
  std::ofstream(dir.file("end.txt")) << "wait " << waitMs << "\ndump " << dir.file(marker) << "\n";
  const int watch = inotify_init1(IN_CLOEXEC);
  inotify_add_watch(watch, dir.path().c_str(), IN_CLOSE_WRITE);

  std::vector<std::string> args = {VANDREL_GAME_EXE, "--docs", dir.file("docs"), "--lang", "en",
                                   "--platform", "Linux", "--screen", "1024x768", "--server",
                                   "http://127.0.0.1:" + std::to_string(serverPort), "--script",
                                   dir.file("end.txt")};
  std::vector<std::string> env = environmentWith(audioDriver);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool spawned =
      posix_spawn(&pid, VANDREL_GAME_EXE, &quiet, nullptr, pointers(args).data(), pointers(env).data()) == 0;
  posix_spawn_file_actions_destroy(&quiet);
  double ms = -1;
  if (spawned) {
    alignas(inotify_event) char buffer[4096];
    bool ended = false;
    while (!ended) {
      const ssize_t n = read(watch, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len && marker == event->name) ended = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    const auto start = Clock::now();
    int status = 0;
    waitpid(pid, &status, 0);
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  close(watch);
  return ms;
}

void BM_WindowEndBesideDummyAudio(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("no display");
    return;
  }
  testing_support::TempDir dir;
  const int noServer = testing_support::closedLoopbackPort();
  endMs(dir, "dummy", noServer, 200);  // the first start, not counted
  std::vector<double> platform, floor;
  int run = 0;
  for (auto _ : state) {
    // Runs of different lengths, so that a thread of the sound library that wakes on its own
    // period is met at every point of it.
    const int waitMs = 200 + (run++ * 37) % 100;
    const double a = endMs(dir, "", noServer, waitMs);
    const double b = endMs(dir, "dummy", noServer, waitMs);
    if (a < 0 || b < 0) {
      state.SkipWithError("a run of the game failed");
      return;
    }
    platform.push_back(a);
    floor.push_back(b);
  }
  // Medians: a shared machine now and then stalls a run.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["endMs"] = median(platform);
  state.counters["longestEndMs"] = *std::max_element(platform.begin(), platform.end());
  state.counters["dummyEndMs"] = median(floor);
  state.counters["ofFloor"] = median(platform) / median(floor);
}
BENCHMARK(BM_WindowEndBesideDummyAudio)->Iterations(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
