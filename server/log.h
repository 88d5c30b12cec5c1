#pragma once
// The server's output: one line per event, written whole, from any thread. At first each line
// is written and flushed at once; once holdLines() is called, lines are held and written
// together by a thread of the log's own within the hold of the first one held (at once past
// kMaxHeldBytes), and whatever is held is written by flush() and when the log goes. So a busy
// server makes one write for many requests, and a kill or a crash loses at most the lines of
// the last hold.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vandrel::server {

class Log {
 public:
  // How long the server holds a line before it reaches the output.
  static constexpr std::chrono::milliseconds kServerHold{50};
  // Held past this, a line waits for nothing (and its writer for the output).
  static constexpr std::size_t kMaxHeldBytes = 64 * 1024;

  explicit Log(std::FILE* out) : out_(out) {}
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void line(std::string_view text);
  void holdLines(std::chrono::milliseconds hold);
  void flush();

 private:
  void writeHeld();  // with mutex_ held
  void writeOnTime();

  std::FILE* out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string held_;
  std::chrono::milliseconds hold_{0};
  bool due_ = false;  // a line waits for the writer's time
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace vandrel::server
