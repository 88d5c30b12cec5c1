#pragma once
// Runs the real vandrel-server (or any program) as a child process for tests: its output is
// collected on a thread, every wait is bounded in real time.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class ChildProcess {
 public:
  ChildProcess(const std::string& exe, const std::vector<std::string>& args);
  ~ChildProcess();  // SIGKILL when still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool spawned() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The first line on stdout, waiting up to the bound; empty when none came.
  std::string firstLine(std::chrono::milliseconds bound = std::chrono::seconds(10));
  // Waits until stdout holds text, up to the bound.
  bool waitForOutput(const std::string& text, std::chrono::milliseconds bound = std::chrono::seconds(10));
  // Sends the signal (0: none) and waits for the exit; the exit status, 128+signal when
  // killed by one, or -1 when it did not end within the bound (it is then killed).
  int finish(int signal, std::chrono::milliseconds bound = std::chrono::seconds(10));
  std::string out() const;
  std::string err() const;

 private:
  void collect(int outFd, int errFd);

  pid_t pid_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string out_, err_;
  bool ended_ = false;  // both pipes closed
  int status_ = -1;
  bool reaped_ = false;
};

// vandrel-server on free loopback ports with an in-memory database unless args say otherwise.
// A launcher (a program and its arguments, such as prlimit) runs the server when given.
class ServerProcess {
 public:
  explicit ServerProcess(const std::string& exe, std::vector<std::string> args = {},
                         std::vector<std::string> launcher = {});
  bool ready() const { return httpPort_ > 0 && relayPort_ > 0; }
  int httpPort() const { return httpPort_; }
  int relayPort() const { return relayPort_; }
  ChildProcess& process() { return process_; }
  // The output once every line the server logged so far has reached it (its log holds lines
  // for a moment): a request of its own is logged after them, and the output waits for it.
  std::string loggedSoFar();

 private:
  ChildProcess process_;
  int httpPort_ = 0;
  int relayPort_ = 0;
  int marks_ = 0;
};

// Runs a program to its end (bounded) and returns its exit status, capturing its output.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};
RunResult runProgram(const std::string& exe, const std::vector<std::string>& args);

}  // namespace testing_support
