#pragma once
// A hostile relay on a loopback port, for the relay client's tests over a real socket: it
// takes one connection, waits until the client has sent a given text (its subscribe frame, a
// message), then sends a prefix, a long run of one byte and a suffix, and records what the
// client sends until it has seen another given text.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace vandrel::auction_test {

struct Flood {
  std::string startAfter = "__ENDSUBSCRIBE__";
  std::string prefix;
  std::size_t bytes = 0;
  char filler = 'x';
  std::string suffix;
  std::string readUntil;  // empty: reads nothing after the suffix
  bool held = false;      // sends nothing until release()
};

class FloodRelay {
 public:
  explicit FloodRelay(Flood flood);
  ~FloodRelay();
  FloodRelay(const FloodRelay&) = delete;
  FloodRelay& operator=(const FloodRelay&) = delete;

  int port() const { return port_; }
  // Lets a held flood go.
  void release();
  bool sentAll() const { return sentAll_; }
  // What the client sent.
  std::string received() const;

 private:
  void run();
  bool readUntil(int fd, const std::string& text);

  Flood flood_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> connection_{-1};
  std::atomic<bool> sentAll_{false};
  std::atomic<bool> released_{false};
  mutable std::mutex mutex_;
  std::string received_;
  std::thread thread_;
};

}  // namespace vandrel::auction_test
