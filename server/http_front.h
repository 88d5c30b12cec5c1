#pragma once
// The HTTP side of the server: routes form posts to the registered gateways and logs one line
// per request (method, path, action, status; never a body).
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/gateway.h"

namespace httplib {
class Server;
}

namespace vandrel::server {

class Log;

class HttpFront {
 public:
  explicit HttpFront(Log& log);
  ~HttpFront();  // stops and joins
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  void add(std::unique_ptr<Gateway> gateway);
  // Binds (port 0: any free port); false with the reason in error.
  bool bind(const std::string& host, int port, std::string& error);
  int port() const { return port_; }
  void start();
  // Ends the listening loop and joins it; safe to call twice.
  void stop();

 private:
  Log& log_;
  std::unique_ptr<httplib::Server> server_;
  std::vector<std::unique_ptr<Gateway>> gateways_;
  std::thread thread_;
  std::atomic<bool> finished_ = false;
  int port_ = 0;
};

}  // namespace vandrel::server
