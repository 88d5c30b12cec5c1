#pragma once
// Cuts one HTTP/1.x connection's bytes into requests. The whole body goes through one size
// check whatever its encoding (a declared length, or chunks summed as they come), and the
// head has a bound of its own, so no client can make the server hold more than both.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vandrel::server {

struct HttpRequest {
  std::string method;
  std::string target;  // the path, with any query
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool keepAlive = true;

  // The first header of that name, compared without case; empty when missing.
  std::string_view header(std::string_view name) const;
  // The target without its query.
  std::string_view path() const;
};

struct HttpReadLimits {
  std::size_t maxHeadBytes = 16 * 1024;  // request line and headers, and a chunked body's trailer
  std::size_t maxBodyBytes = std::size_t{1} << 20;
};

class HttpRequestReader {
 public:
  enum class Status {
    NeedMore,  // nothing complete yet
    Ready,     // one request is in the out-parameter
    Bad,       // malformed: answer 400 and close
    TooLarge,  // body past the bound: answer 413 and close
    HeadTooLarge,  // answer 431 and close
  };

  explicit HttpRequestReader(HttpReadLimits limits = {}) : limits_(limits) {}

  void feed(std::string_view bytes);
  // The next request. After anything but NeedMore or Ready the connection is done.
  Status next(HttpRequest& out);
  // True once per request whose head asked for "100-continue" and whose body is still to come.
  bool takeContinue();
  // Takes back a request the caller is done with: the next one is read into its room.
  void recycle(HttpRequest&& done);
  // Whether any byte of a request not yet complete has arrived.
  bool midRequest() const { return state_ != State::Head || pos_ < buffer_.size(); }

 private:
  enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

  Status fail(Status status);
  Status handOut(HttpRequest& out);  // the request read whole goes to out
  Status readHead();
  Status readChunkSize();
  Status readTrailer();
  // Drops what is consumed, so the buffer holds at most one read beyond a request.
  void compact();

  HttpReadLimits limits_;
  State state_ = State::Head;
  std::string buffer_;
  std::size_t pos_ = 0;
  HttpRequest current_;
  HttpRequest spare_;  // a spent request, cleared, whose room the next one takes
  std::size_t remaining_ = 0;  // body or chunk bytes still to come
  std::size_t trailerBytes_ = 0;
  bool continuePending_ = false;
};

}  // namespace vandrel::server
