/*
 * Checks an address, then starts a separate program with it and returns without waiting for that
 * program to finish. The pid of each started child is kept until a later open, or the destructor,
 * finds that the child has ended.
 */
#include "engine/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "engine/core/console.h"

extern char** environ;

namespace engine {

bool isOpenableUrl(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

SystemUrlOpener::~SystemUrlOpener() { reap(); }

void SystemUrlOpener::reap() {
  // With WNOHANG, waitpid gives 0 while the child still runs, so just those pids stay in the list.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SystemUrlOpener::openUrl(const std::string& url) {
  reap();
  if (!isOpenableUrl(url)) {
    consoleLine("Not opening an address that is not http or https: " + url);
    return false;
  }
  // argv needs writable char pointers, so it points into local copies that outlive the spawn call.
  std::string program = program_, arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    consoleLine(rc == ENOENT ? "Cannot open " + url + ": " + program_ + " is not installed (xdg-utils)"
                             : "Cannot start " + program_ + " to open " + url);
    return false;
  }
  children_.push_back(pid);
  return true;
}

bool RecordingUrlOpener::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  opened.push_back(url);
  return true;
}

}  // namespace engine
