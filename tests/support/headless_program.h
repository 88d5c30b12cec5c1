#pragma once
// The real vandrel program run headless, for tests that play it by a script: its exit status
// and everything it printed. Header-only, since the program's path is set per test program.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct ProgramResult {
  int status = -1;     // the exit status; -1 when the program did not exit by itself
  std::string output;  // what it printed, standard output and errors together
};

// args follow --headless; the dummy video and audio drivers are set.
inline ProgramResult runHeadlessGame(const std::string& args) {
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                          VANDREL_GAME_EXE + "' --headless " + args + " 2>&1";
  ProgramResult result;
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return result;
  char buf[512];
  while (fgets(buf, sizeof buf, out)) result.output += buf;
  const int status = pclose(out);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace testing_support
