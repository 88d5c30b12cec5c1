/*
 * Starts a program with its stdout and stderr on two pipes, which a reader thread empties into
 * out_ and err_ until both close. That thread signals changed_ after each piece and at the end,
 * and the waits sleep on it under the same mutex. finish() waits for that end before it collects
 * the exit status, so the output is complete when the program ends in time. ServerProcess reads
 * its ports from the first line and uses a request of its own to tell when the log has caught up.
 */
#include "support/server_process.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>


extern char** environ;

namespace testing_support {

namespace {
std::vector<std::string> withDefaults(std::vector<std::string> args) {
  // Only an argument that is exactly the name counts; "--db=x" would not, and the default would be
  // added as well.
  auto has = [&](const std::string& name) {
    for (const auto& a : args)
      if (a == name) return true;
    return false;
  };
  if (!has("--http-port")) args.insert(args.end(), {"--http-port", "0"});
  if (!has("--relay-port")) args.insert(args.end(), {"--relay-port", "0"});
  if (!has("--db")) args.insert(args.end(), {"--db", ":memory:"});
  return args;
}

// The number after "name=" in the server's first line, or 0.
int portIn(const std::string& line, const std::string& name) {
  auto at = line.find(name + "=");
  if (at == std::string::npos) return 0;
  int port = 0;
  // Stops at the first character that is no digit: in "http-port=4312 relay" the value grows 4,
  // 43, 431, 4312.
  for (auto i = at + name.size() + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    port = port * 10 + (line[i] - '0');
  return port;
}
}  // namespace

ChildProcess::ChildProcess(const std::string& exe, const std::vector<std::string>& args) {
  int outPipe[2], errPipe[2];
  // O_CLOEXEC closes the pipe's own descriptors in the child at exec; the copies dup2 makes on 1
  // and 2 do not carry the flag and stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0) return;
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // posix_spawn does not search PATH, so exe must name the file itself.
  if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, the reader would never see the end of the output.
  close(outPipe[1]);
  close(errPipe[1]);
  if (pid_ <= 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return;
  }
  reader_ = std::thread([this, o = outPipe[0], e = errPipe[0]] { collect(o, e); });
}

ChildProcess::~ChildProcess() {
  // Ends the child first: the reader goes on until the pipes close, and join() waits for the
  // reader.
  if (pid_ > 0 && !reaped_) finish(SIGKILL);
  if (reader_.joinable()) reader_.join();
}

void ChildProcess::collect(int outFd, int errFd) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        // poll() ignores a negative descriptor, so the other pipe is still served.
        fds[i].fd = -1;
        --open;
        continue;
      }
      std::lock_guard lock(mutex_);
      (i == 0 ? out_ : err_).append(buffer, static_cast<size_t>(n));
      changed_.notify_all();
    }
  }
  std::lock_guard lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

std::string ChildProcess::firstLine(std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  // ended_ is watched too, so a child that exits silently does not cost the full bound.
  changed_.wait_for(lock, bound, [&] { return ended_ || out_.find('\n') != std::string::npos; });
  auto end = out_.find('\n');
  return end == std::string::npos ? std::string() : out_.substr(0, end);
}

bool ChildProcess::waitForOutput(const std::string& text, std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, bound,
                           [&] { return out_.find(text) != std::string::npos; });
}

int ChildProcess::finish(int signal, std::chrono::milliseconds bound) {
  if (pid_ <= 0) return -1;
  // Once reaped, the pid may belong to another process, so it is not signalled again.
  if (reaped_) return status_;
  if (signal != 0) kill(pid_, signal);
  bool ended;
  {
    std::unique_lock lock(mutex_);
    ended = changed_.wait_for(lock, bound, [&] { return ended_; });
  }
  if (!ended) kill(pid_, SIGKILL);
  int raw = 0;
  waitpid(pid_, &raw, 0);
  reaped_ = true;
  if (!ended) return status_ = -1;
  // Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return status_;
}

std::string ChildProcess::out() const {
  std::lock_guard lock(mutex_);
  return out_;
}

std::string ChildProcess::err() const {
  std::lock_guard lock(mutex_);
  return err_;
}

namespace {
std::vector<std::string> launched(const std::vector<std::string>& launcher, const std::string& exe,
                                  std::vector<std::string> args) {
  if (launcher.empty()) return args;
  // The launcher's first word is the program to start, so it is left out: {"/usr/bin/prlimit",
  // "--nofile=64"} gives the arguments --nofile=64, exe and then the server's own.
  std::vector<std::string> all(launcher.begin() + 1, launcher.end());
  all.push_back(exe);
  all.insert(all.end(), args.begin(), args.end());
  return all;
}
}  // namespace

ServerProcess::ServerProcess(const std::string& exe, std::vector<std::string> args,
                             std::vector<std::string> launcher)
    : process_(launcher.empty() ? exe : launcher.front(),
               launched(launcher, exe, withDefaults(std::move(args)))) {
  // Without a first line both ports become 0 and ready() is false.
  std::string line = process_.firstLine();
  httpPort_ = portIn(line, "http-port");
  relayPort_ = portIn(line, "relay-port");
}

std::string ServerProcess::loggedSoFar() {
  // A new number for each call, so that the line of an earlier request cannot end the wait.
  const std::string path = "/logged-so-far-" + std::to_string(++marks_);
  httplib::Client client("127.0.0.1", httpPort_);
  client.set_connection_timeout(5);
  client.set_read_timeout(5);
  client.Get(path.c_str());
  process_.waitForOutput("GET " + path + " -> 404");
  return process_.out();
}

RunResult runProgram(const std::string& exe, const std::vector<std::string>& args) {
  ChildProcess child(exe, args);
  RunResult result;
  // 0 sends no signal: the program may end by itself, and is killed only when the bound passes.
  result.status = child.finish(0);
  result.out = child.out();
  result.err = child.err();
  return result;
}

}  // namespace testing_support
