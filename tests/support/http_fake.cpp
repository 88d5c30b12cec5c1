/*
 * Runs an httplib server on its own thread and sends every GET and POST through handle(), which
 * records the request and then looks up a handler by method and path. Tests add routes and read
 * the record from their own threads while the server's threads answer, so mutex_ guards both
 * routes_ and received_.
 */
#include "support/http_fake.h"

#include <strings.h>

#include <cctype>

#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {

// Decodes one form name or value: "a%20b+c" gives "a b c". A percent sign without two hex digits
// after it stays as it is, so "50%" comes out unchanged.
std::string percentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (s[i] == '+') {
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits on "&" and then on the first "=". "a=1&&b" gives a as "1" and b as an empty string, with
// the empty pair skipped. emplace keeps a name already present, so the first of two equal names
// wins.
void parseForm(const std::string& body, std::map<std::string, std::string>& into) {
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    std::string pair = body.substr(start, end - start);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      into.emplace(percentDecode(pair.substr(0, eq)), eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1)));
    }
    // When no "&" is left, end is the body's size, so this step passes it and ends the loop.
    start = end + 1;
  }
}

}  // namespace

std::string HttpFake::Received::header(const std::string& name) const {
  for (const auto& [k, v] : headers) {
    if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
  }
  return {};
}

HttpFake::HttpFake() {
  // Enough threads that a test holding some requests never keeps the others waiting.
  server_.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  // A reply on a kept-alive connection would otherwise wait some 40 ms for an acknowledgement.
  server_.set_tcp_nodelay(true);
  // One catch-all route per method leaves the choice to handle() at request time, which is why
  // on() works while the server runs.
  auto route = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  server_.Get(".*", route);
  server_.Post(".*", route);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("HttpFake: cannot bind a loopback port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // The socket already listens, so connections made before the loop starts simply queue. But a
  // stop() that comes before the loop runs is lost and the loop never ends: wait for it.
  for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpFake::~HttpFake() {
  // stop() makes listen_after_bind() return, so the join can finish; the thread must be gone
  // before the members it uses are destroyed.
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string HttpFake::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpFake::on(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  // A second call for the same method and path replaces the earlier handler.
  routes_[method + " " + path] = std::move(handler);
}

void HttpFake::onText(const std::string& method, const std::string& path, std::string body, int status,
                      std::string contentType) {
  on(method, path, [body, status, contentType](const httplib::Request&, httplib::Response& res) {
    res.status = status;
    res.set_content(body, contentType.c_str());
  });
}

std::vector<HttpFake::Received> HttpFake::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

size_t HttpFake::receivedCount() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

void HttpFake::handle(const httplib::Request& req, httplib::Response& res) {
  Received r;
  r.method = req.method;
  r.path = req.path;
  r.body = req.body;
  for (const auto& h : req.headers) r.headers.insert(h);
  for (const auto& p : req.params) r.params.emplace(p.first, p.second);
  // Only the start of the header is compared, so a value with "; charset=utf-8" after it still
  // counts as a form.
  if (req.method == "POST" && req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
    parseForm(req.body, r.params);
  Handler handler;
  {
    // The handler is copied under the lock but called after it is released, so one that waits does
    // not block other requests, on() or received(). The request is recorded first, so a test can
    // see it while its reply is still held.
    std::lock_guard lock(mutex_);
    received_.push_back(r);
    auto it = routes_.find(req.method + " " + req.path);
    if (it != routes_.end()) handler = it->second;
  }
  if (handler) {
    handler(req, res);
  } else {
    res.status = 404;
    res.set_content("not found", "text/plain");
  }
}

}  // namespace testing_support
