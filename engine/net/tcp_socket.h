#pragma once
// A TCP client connection with just what the relay client needs: a bounded blocking connect,
// no-delay, non-blocking mode, readiness waits, sends that report what went out, and line
// reads that hand back partial data when no more has arrived.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TcpSendResult {
  size_t sent = 0;
  std::optional<std::string> error;  // "timeout" when a non-blocking send could not finish
  bool complete(size_t wanted) const { return !error && sent == wanted; }
};

struct TcpLineResult {
  std::optional<std::string> line;  // a complete line, without "\n"; carriage returns dropped
  std::string partial;              // when no line: what arrived of the next one (now consumed)
  // When no line: "timeout" (nothing more for now), "more" (the call read as much as it was
  // allowed; more may be waiting) or "closed".
  std::string error;
};

class TcpSocket {
 public:
  virtual ~TcpSocket() = default;
  // Blocks until connected or timeoutMs passes; the error text when it fails.
  virtual std::optional<std::string> connect(const std::string& host, int port, int timeoutMs) = 0;
  virtual bool setNoDelay(bool on) = 0;
  // Non-blocking: sends and reads return at once (time-out 0).
  virtual bool setNonBlocking(bool on) = 0;
  virtual bool waitReadable(int timeoutMs) = 0;
  virtual bool waitWritable(int timeoutMs) = 0;
  virtual TcpSendResult send(std::string_view data) = 0;
  // The next line, reading at most maxBytes from the network in this call (bytes already read
  // by an earlier call do not count), so that a stream without line breaks costs a bounded
  // amount of work per call.
  virtual TcpLineResult receiveLine(std::size_t maxBytes) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
};

// Makes unconnected sockets; the game holds one of these rather than constructing sockets.
class TcpConnector {
 public:
  virtual ~TcpConnector() = default;
  virtual std::unique_ptr<TcpSocket> create() = 0;
};

class PosixTcpConnector final : public TcpConnector {
 public:
  std::unique_ptr<TcpSocket> create() override;
};

}  // namespace engine
