#pragma once
// A raw TCP peer of the relay for tests: sends exact bytes, collects what arrives, and cuts it
// into relay frames. Every wait is a bounded poll on the socket.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class RelayPeer {
 public:
  explicit RelayPeer(int port);  // connects to 127.0.0.1
  ~RelayPeer();
  RelayPeer(const RelayPeer&) = delete;
  RelayPeer& operator=(const RelayPeer&) = delete;

  bool connected() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  bool send(std::string_view bytes);
  // Subscribes and waits until the relay echoes a marker frame, so the subscription is in
  // place; marker frames are left out of frames().
  // The subscribe frame goes out in two sends, split at cut, when cut is given.
  bool subscribe(const std::string& channel, std::size_t cut = std::string::npos);

  // Reads until at least count frames (markers aside) have arrived, within the bound.
  bool waitFrames(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(10));
  // Reads until at least count bytes have arrived in all, within the bound.
  bool waitBytes(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(10));
  // Reads until the relay closes the connection, within the bound.
  bool waitClosed(std::chrono::milliseconds bound = std::chrono::seconds(10));
  // Reads whatever arrives within the bound (to show that nothing more comes).
  void drainFor(std::chrono::milliseconds bound);

  std::vector<std::string> frames() const;  // complete frames received, markers aside
  const std::string& received() const { return received_; }

  static std::string frame(std::string_view json);

 private:
  // One poll-and-read; false once the connection is closed.
  bool readOnce(int timeoutMs);

  int fd_ = -1;
  bool closed_ = false;
  std::string received_;
};

}  // namespace testing_support
