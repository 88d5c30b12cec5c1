#include "server/http_front.h"

#include <httplib.h>
#include <unistd.h>

#include "server/form.h"
#include "server/listen_socket.h"
#include "server/log.h"

namespace vandrel::server {

namespace {
constexpr std::size_t kMaxBodyBytes = std::size_t{8} << 20;
}  // namespace

HttpFront::HttpFront(Log& log) : log_(log), server_(std::make_unique<httplib::Server>()) {
  // httplib's default also sets SO_REUSEPORT, which lets a second server share a taken port.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // A room's container is a few kilobytes; a body far past that is refused, not buffered.
  server_->set_payload_max_length(kMaxBodyBytes);
  server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    std::string line = "http: " + req.method + " " + req.path;
    Form form = Form::parse(req.body);
    if (auto action = form.get("action")) line += " action=" + std::string(*action);
    line += " -> " + std::to_string(res.status);
    log_.line(line);
  });
}

HttpFront::~HttpFront() { stop(); }

void HttpFront::add(std::unique_ptr<Gateway> gateway) {
  Gateway* target = gateway.get();
  gateways_.push_back(std::move(gateway));
  server_->Post(std::string(target->path()),
                [target](const httplib::Request& req, httplib::Response& res) {
                  GatewayReply reply = target->handle(Form::parse(req.body));
                  res.status = reply.status;
                  res.set_content(reply.body, reply.contentType.c_str());
                });
}

bool HttpFront::bind(const std::string& host, int port, std::string& error) {
  if (port == 0) {
    port_ = server_->bind_to_any_port(host);
    if (port_ > 0) return true;
  } else if (server_->bind_to_port(host, port)) {
    port_ = port;
    return true;
  }
  // httplib gives no reason; a plain bind of our own finds it.
  ListenResult probe = openListenSocket(host, port);
  if (probe.fd) {
    error = "cannot listen on " + host + ":" + std::to_string(port);
  } else {
    error = probe.error;
  }
  return false;
}

void HttpFront::start() {
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    finished_ = true;
  });
}

void HttpFront::stop() {
  if (!thread_.joinable()) return;
  // httplib ignores a stop that comes before its loop has begun, so wait for the loop first.
  while (!finished_ && !server_->is_running()) std::this_thread::yield();
  if (!finished_) server_->stop();
  thread_.join();
}

}  // namespace vandrel::server
