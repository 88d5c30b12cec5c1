#pragma once
// The server's output: one line per event, written whole and flushed, from any thread.
#include <cstdio>
#include <mutex>
#include <string_view>

namespace vandrel::server {

class Log {
 public:
  explicit Log(std::FILE* out) : out_(out) {}
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void line(std::string_view text);

 private:
  std::FILE* out_;
  std::mutex mutex_;
};

}  // namespace vandrel::server
