#pragma once
// HTTP requests that never block the frame. send() queues a request; poll(), called once a
// frame, moves the transfers on and delivers finished replies on the calling thread. A reply
// whose owner has gone is dropped, and the owner's transfer is cancelled.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/owner.h"

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;
};

// The most a reply may bring before the request is dropped: a gateway's answer is a few
// kilobytes, a picture at most a few megabytes.
inline constexpr size_t kMaxReplyBytes = size_t{4} << 20;
inline constexpr size_t kMaxDownloadBytes = size_t{32} << 20;

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;          // sent as is with a POST
  std::string downloadPath;  // when set, a 2xx body is written to this file instead of the reply
  bool followRedirects = true;
  // Changes the server's state (an entry, a raise, a payment): sent on a connection of its own
  // that no later request takes over, so the transport never sends it a second time when that
  // connection dies before an answer; such a loss ends as a network error. Other requests
  // share kept-alive connections, and curl may send one again on a new connection.
  bool sendOnce = false;
  int timeoutMs = 20000;  // whole transfer; a dead server ends in a network error
  int connectTimeoutMs = 8000;
  // Body bytes past which the request ends as a network error; 0: kMaxReplyBytes, or
  // kMaxDownloadBytes for a download.
  size_t maxBodyBytes = 0;

  size_t bodyLimit() const {
    if (maxBodyBytes) return maxBodyBytes;
    return downloadPath.empty() ? kMaxReplyBytes : kMaxDownloadBytes;
  }
};

// The address without its query, which may carry a token: what console lines name.
std::string urlForLog(std::string_view url);

struct HttpReply {
  bool networkError = false;  // no HTTP answer at all (refused, timed out, bad certificate, ...)
  std::string error;          // why, when networkError
  long status = 0;
  std::string body;
  std::vector<HttpHeader> headers;  // of the last response, names as sent
  std::string downloadedPath;       // set when a download was written

  // The first header of that name, compared without case; empty when missing.
  std::string header(std::string_view name) const;
  bool ok() const { return !networkError && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpReply&)>;
using HttpRequestId = uint64_t;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpRequestId send(HttpRequest request, Owner owner, HttpCallback onReply) = 0;
  // Moves transfers on and delivers finished replies. Call once a frame.
  virtual void poll() = 0;
  // Requests sent and not yet delivered or dropped.
  virtual size_t inFlight() const = 0;

  HttpRequestId post(std::string url, std::vector<HttpHeader> headers, std::string body, Owner owner,
                     HttpCallback onReply, bool sendOnce = false);
  HttpRequestId get(std::string url, Owner owner, HttpCallback onReply);
  HttpRequestId download(std::string url, std::string path, Owner owner, HttpCallback onReply);
};

// Percent-encodes a UTF-8 value for a form body or a query: unreserved characters stay,
// everything else becomes %XX (upper-case hex); a blank becomes %20.
std::string percentEncode(std::string_view value);
// name=value pairs joined by "&", values percent-encoded, names as given.
std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace engine
