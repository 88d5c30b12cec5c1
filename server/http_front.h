#pragma once
// The HTTP side of the server: one thread, one epoll set. It reads each request whole within a
// time bound (head and body together), takes the body through one size check whatever its
// encoding, routes form posts to the registered gateways and GETs to the pages and the folders
// of files, and logs one line per request (method, path, action, status; never a body). A
// client that stalls holds one descriptor
// until its time is up and nothing else, so it cannot keep others waiting.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/gateway.h"
#include "server/http_request_reader.h"

namespace vandrel::server {

class ListenLoop;
class Log;

struct HttpFrontConfig {
  // The largest room container the generator can make is some 100 KB as a form body (twelve
  // boxes of six contents, percent-encoded): a body of 1 MiB is ample, and it is the bound
  // for every encoding.
  HttpReadLimits limits;
  // A request must arrive whole within this time of the moment the server starts waiting for
  // it, and a reply must be taken within it.
  std::chrono::milliseconds requestTime{5000};
  std::size_t maxConnections = 1024;
};

class HttpFront {
 public:
  explicit HttpFront(Log& log, HttpFrontConfig config = {});
  ~HttpFront();  // stops and joins
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  void add(std::unique_ptr<Gateway> gateway);
  void add(std::unique_ptr<PageGateway> page);
  // GETs of folder + name that no page takes go to files(name); folder starts and ends with "/".
  void addFiles(const std::string& folder, FileSource files);
  // Runs task on the front's thread once delay has passed since a request was served (once for
  // all served meanwhile), so what the gateways keep for a run of requests goes soon after.
  void afterRequests(std::chrono::milliseconds delay, std::function<void()> task);
  // Binds (port 0: any free port); false with the reason in error.
  bool bind(const std::string& host, int port, std::string& error);
  int port() const { return port_; }
  void start();
  // Ends the loop and joins it; safe to call twice.
  void stop();

 private:
  struct Connection;
  using Clock = std::chrono::steady_clock;

  void run();
  void readFrom(Connection& connection);
  // Answers the requests already read, one at a time, while the replies go out at once.
  void serve(Connection& connection);
  GatewayReply route(const HttpRequest& request);
  void reply(Connection& connection, int status, const std::string& contentType,
             const std::string& body, bool keepAlive, const std::string& location = {});
  void flush(Connection& connection);
  void watch(Connection& connection, bool reading, bool writing);
  void refuse(Connection& connection, HttpRequestReader::Status status);
  void expire(Clock::time_point now);
  int waitMs(Clock::time_point now) const;
  void close(std::uint64_t id);

  Log& log_;
  HttpFrontConfig config_;
  std::vector<std::unique_ptr<Gateway>> gateways_;
  std::vector<std::unique_ptr<PageGateway>> pages_;
  std::vector<std::pair<std::string, FileSource>> folders_;
  std::unique_ptr<ListenLoop> loop_;
  int port_ = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
  std::vector<std::uint64_t> toClose_;
  std::string readBuffer_;
  std::string logLine_;  // route()'s, reused
  std::function<void()> afterTask_;
  std::chrono::milliseconds afterDelay_{0};
  std::optional<Clock::time_point> afterDue_;
  std::thread thread_;
  std::atomic<bool> stopped_ = false;
};

}  // namespace vandrel::server
