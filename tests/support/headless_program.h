#pragma once
// The real vandrel program run headless, for tests that play it by a script: its exit status
// and everything it printed. Header-only, since the program's path is set per test program.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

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

struct MeasuredResult : ProgramResult {
  long peakResidentKb = 0;  // the most of its memory the program held in RAM, as the kernel counted it
};

// The same run, started directly (no shell in between), so that the kernel's account of the
// program's peak resident size is the program's own.
inline MeasuredResult runHeadlessGameMeasured(const std::vector<std::string>& args) {
  MeasuredResult result;
  std::vector<std::string> words{VANDREL_GAME_EXE, "--headless"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // Made before the fork: the child of a threaded process may only exec.
  std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (var.rfind("SDL_VIDEODRIVER=", 0) != 0 && var.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(var);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) return result;
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(fds[1]);
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.output.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.peakResidentKb = usage.ru_maxrss;
  return result;
}

}  // namespace testing_support
