#pragma once
// An HTTP server inside the test process, on a loopback port the system picks. Routes are
// added at any time; every request is recorded. Handlers run on the server's threads.
#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpFake {
 public:
  struct Received {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;  // as httplib keeps them
    std::map<std::string, std::string> params;        // query fields and form-body fields, decoded
    std::string body;
    std::string header(const std::string& name) const;
  };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  HttpFake();
  ~HttpFake();
  HttpFake(const HttpFake&) = delete;
  HttpFake& operator=(const HttpFake&) = delete;

  // Requests answered at once; a handler that waits holds one of them.
  static constexpr int kThreads = 48;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path
  std::string url(const std::string& path = "") const;

  // method is "GET" or "POST"; an unknown route answers 404.
  void on(const std::string& method, const std::string& path, Handler handler);
  void onText(const std::string& method, const std::string& path, std::string body, int status = 200,
              std::string contentType = "text/plain");

  std::vector<Received> received() const;
  size_t receivedCount() const;

 private:
  void handle(const httplib::Request& req, httplib::Response& res);

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> routes_;  // "METHOD path"
  std::vector<Received> received_;
};

}  // namespace testing_support
