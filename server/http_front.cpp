#include "server/http_front.h"

#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "engine/net/unique_fd.h"
#include "server/form.h"
#include "server/listen_loop.h"
#include "server/log.h"

namespace vandrel::server {

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;
// Reads per wake-up per connection, so one busy sender cannot starve the rest.
constexpr int kReadsPerWake = 4;
// After a refusal the rest of the client's body is read and dropped for this long, so that it
// hears the refusal instead of a reset.
constexpr std::chrono::milliseconds kDrainTime{1000};

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    default: return "Internal Server Error";
  }
}

// The Host a client asked for, when it is a plain host and port; the bound address otherwise.
std::string hostOf(const HttpRequest& request, int port) {
  const std::string_view host = request.header("Host");
  bool plain = !host.empty() && host.size() <= 255;
  for (char c : host)
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '-' || c == ':' || c == '[' || c == ']');
  return plain ? std::string(host) : "127.0.0.1:" + std::to_string(port);
}

// The query of a request target, as sent: "a=1&b=2" of "/path?a=1&b=2".
std::string_view queryOf(const std::string& target) {
  const std::size_t mark = target.find('?');
  return mark == std::string::npos ? std::string_view{} : std::string_view(target).substr(mark + 1);
}
}  // namespace

struct HttpFront::Connection {
  std::uint64_t id;
  engine::UniqueFd fd;
  HttpRequestReader reader;
  Clock::time_point deadline;
  std::string out;  // replies not yet sent
  std::size_t outPos = 0;
  bool closeAfterWrite = false;
  bool drainAfterWrite = false;  // refused mid-request: read and drop the rest for a moment
  bool draining = false;
  bool closing = false;
  bool reading = true;   // what the epoll set watches
  bool writing = false;

  bool sending() const { return outPos < out.size(); }
};

HttpFront::HttpFront(Log& log, HttpFrontConfig config) : log_(log), config_(config) {
  readBuffer_.resize(kReadChunk);
}

HttpFront::~HttpFront() {
  stop();
}

void HttpFront::add(std::unique_ptr<Gateway> gateway) {
  gateways_.push_back(std::move(gateway));
}

void HttpFront::add(std::unique_ptr<PageGateway> page) {
  pages_.push_back(std::move(page));
}

void HttpFront::addFiles(const std::string& folder, FileSource files) {
  folders_.emplace_back(folder, std::move(files));
}

void HttpFront::afterRequests(std::chrono::milliseconds delay, std::function<void()> task) {
  afterDelay_ = delay;
  afterTask_ = std::move(task);
}

bool HttpFront::bind(const std::string& host, int port, std::string& error) {
  std::unique_ptr<ListenLoop> loop = ListenLoop::open(host, port, log_, "http", "the HTTP event loop", error);
  if (!loop) return false;
  loop_ = std::move(loop);
  port_ = loop_->port();
  return true;
}

void HttpFront::start() {
  if (!loop_ || thread_.joinable()) return;
  thread_ = std::thread([this] { run(); });
}

void HttpFront::stop() {
  if (!thread_.joinable()) return;
  loop_->wake();
  thread_.join();
}

void HttpFront::run() {
  epoll_event events[256];
  // The time the last round ended, which is when the next wait begins.
  Clock::time_point now = Clock::now();
  for (;;) {
    const int count = loop_->wait(events, 256, waitMs(now));
    if (count < 0) return;
    for (int i = 0; i < count; ++i) {
      const std::uint64_t tag = events[i].data.u64;
      if (tag == ListenLoop::kWakeTag) return;
      if (tag == ListenLoop::kListenTag) {
        loop_->acceptor().acceptAll([this] { return connections_.size() >= config_.maxConnections; },
                                    [this](int fd) {
                                      auto connection = std::make_unique<Connection>(Connection{
                                          loop_->newTag(), engine::UniqueFd(fd),
                                          HttpRequestReader(config_.limits),
                                          Clock::now() + config_.requestTime});
                                      // On failure the connection and its descriptor go at once.
                                      if (!loop_->watchNew(fd, connection->id)) return;
                                      connections_.emplace(connection->id, std::move(connection));
                                    });
        continue;
      }
      auto found = connections_.find(tag);
      if (found == connections_.end() || found->second->closing) continue;
      Connection& connection = *found->second;
      if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) readFrom(connection);
      if ((events[i].events & EPOLLOUT) && !connection.closing) {
        flush(connection);
        if (!connection.closing && !connection.sending()) serve(connection);
      }
    }
    loop_->acceptor().resumeIfDue();
    now = Clock::now();
    if (afterDue_ && now >= *afterDue_) {
      afterDue_.reset();
      afterTask_();
    }
    expire(now);
    for (std::uint64_t id : toClose_) close(id);
    toClose_.clear();
  }
}

int HttpFront::waitMs(Clock::time_point now) const {
  long wait = loop_->acceptor().pauseLeftMs();
  if (afterDue_) {
    const long left = std::chrono::duration_cast<std::chrono::milliseconds>(*afterDue_ - now).count();
    const long ms = std::max(0L, left + 1);
    if (wait < 0 || ms < wait) wait = ms;
  }
  for (const auto& [id, connection] : connections_) {
    const long left =
        std::chrono::duration_cast<std::chrono::milliseconds>(connection->deadline - now).count();
    const long ms = std::max(0L, left + 1);
    if (wait < 0 || ms < wait) wait = ms;
  }
  return static_cast<int>(wait);
}

void HttpFront::readFrom(Connection& connection) {
  for (int round = 0; round < kReadsPerWake; ++round) {
    const ssize_t n = recv(connection.fd.get(), readBuffer_.data(), readBuffer_.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      // Closed by the client (or broken): what it sent whole is still answered.
      if (!connection.draining) {
        connection.closeAfterWrite = true;
        serve(connection);
      }
      if (!connection.sending() && !connection.closing) {
        connection.closing = true;
        toClose_.push_back(connection.id);
      }
      return;
    }
    if (connection.draining) continue;  // the rest of a refused body, dropped
    connection.reader.feed(std::string_view(readBuffer_.data(), static_cast<std::size_t>(n)));
    if (static_cast<std::size_t>(n) < readBuffer_.size()) break;
  }
  if (!connection.draining) serve(connection);
}

void HttpFront::serve(Connection& connection) {
  while (!connection.sending() && !connection.closing && !connection.draining) {
    if (connection.closeAfterWrite && connection.drainAfterWrite) return;
    HttpRequest request;
    const HttpRequestReader::Status status = connection.reader.next(request);
    if (status == HttpRequestReader::Status::NeedMore) {
      if (connection.reader.takeContinue()) {
        connection.out += "HTTP/1.1 100 Continue\r\n\r\n";
        flush(connection);
      }
      if (connection.closeAfterWrite && !connection.sending() && !connection.closing) {
        connection.closing = true;
        toClose_.push_back(connection.id);
      }
      return;
    }
    if (status != HttpRequestReader::Status::Ready) {
      refuse(connection, status);
      return;
    }
    // The next request has its own time from here.
    connection.deadline = Clock::now() + config_.requestTime;
    const GatewayReply answer = route(request);
    reply(connection, answer.status, answer.contentType, answer.body,
          request.keepAlive && !connection.closeAfterWrite, answer.location);
    connection.reader.recycle(std::move(request));
    flush(connection);
  }
}

GatewayReply HttpFront::route(const HttpRequest& request) {
  const std::string_view path = request.path();
  const Form form = Form::parse(request.body);
  const std::optional<std::string_view> action = form.get("action");
  // The log line is written for every request: built in one buffer kept for the next.
  std::string& line = logLine_;
  line.clear();
  line.append("http: ").append(request.method).append(" ").append(path);
  if (action) line.append(" action=").append(*action);
  GatewayReply answer = GatewayReply::notFound();
  // A handler that throws answers 500 and says why in the log.
  auto guarded = [&](auto&& handler) {
    try {
      answer = handler();
    } catch (const std::exception& e) {
      log_.line(line + " failed: " + e.what());
      answer = GatewayReply::serverError();
    }
  };
  if (request.method == "POST") {
    for (const auto& gateway : gateways_) {
      if (gateway->path() != path) continue;
      guarded([&] { return gateway->handle(form); });
      break;
    }
  } else if (request.method == "GET") {
    bool taken = false;
    for (const auto& page : pages_) {
      if (page->path() != path) continue;
      guarded([&] { return page->handle(Form::parse(queryOf(request.target)), hostOf(request, port_)); });
      taken = true;
      break;
    }
    for (const auto& entry : folders_) {
      const std::string& folder = entry.first;
      if (taken || path.size() <= folder.size() || path.substr(0, folder.size()) != folder) continue;
      // The name is the client's: decoded here, checked by the source.
      guarded([&] { return entry.second(percentDecode(path.substr(folder.size()))); });
      break;
    }
  }
  line.append(" -> ").append(std::to_string(answer.status));
  log_.line(line);
  if (afterTask_ && !afterDue_) afterDue_ = Clock::now() + afterDelay_;
  return answer;
}

void HttpFront::reply(Connection& connection, int status, const std::string& contentType,
                      const std::string& body, bool keepAlive, const std::string& location) {
  // Appended piece by piece, so a reply makes no strings on the way.
  std::string& out = connection.out;
  out.append("HTTP/1.1 ").append(std::to_string(status)).append(" ").append(reason(status)).append("\r\n");
  if (!location.empty()) out.append("Location: ").append(location).append("\r\n");
  out.append("Content-Type: ").append(contentType).append("\r\n");
  out.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
  out.append(keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n");
  out.append(body);
  if (!keepAlive) connection.closeAfterWrite = true;
}

void HttpFront::refuse(Connection& connection, HttpRequestReader::Status status) {
  const int code = status == HttpRequestReader::Status::TooLarge       ? 413
                   : status == HttpRequestReader::Status::HeadTooLarge ? 431
                                                                       : 400;
  const std::string why =
      code == 413   ? "a body over " + std::to_string(config_.limits.maxBodyBytes) + " bytes"
      : code == 431 ? "a head over " + std::to_string(config_.limits.maxHeadBytes) + " bytes"
                    : "a malformed request";
  log_.line("http: refused " + why + " -> " + std::to_string(code));
  reply(connection, code, "text/plain", "refused: " + why, false);
  connection.drainAfterWrite = true;
  flush(connection);
}

void HttpFront::flush(Connection& connection) {
  while (connection.sending()) {
    const ssize_t n = send(connection.fd.get(), connection.out.data() + connection.outPos,
                           connection.out.size() - connection.outPos, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      connection.closing = true;
      toClose_.push_back(connection.id);
      return;
    }
    connection.outPos += static_cast<std::size_t>(n);
  }
  if (connection.sending()) {
    watch(connection, false, true);
    return;
  }
  connection.out.clear();
  connection.outPos = 0;
  if (connection.out.capacity() > 64 * 1024) connection.out.shrink_to_fit();
  if (!connection.closeAfterWrite) {
    watch(connection, true, false);
    return;
  }
  if (connection.drainAfterWrite) {
    shutdown(connection.fd.get(), SHUT_WR);
    connection.draining = true;
    connection.deadline = Clock::now() + kDrainTime;
    watch(connection, true, false);
    return;
  }
  connection.closing = true;
  toClose_.push_back(connection.id);
}

void HttpFront::watch(Connection& connection, bool reading, bool writing) {
  if (connection.reading == reading && connection.writing == writing) return;
  epoll_event ev{};
  ev.events = (reading ? EPOLLIN : 0u) | (writing ? EPOLLOUT : 0u);
  ev.data.u64 = connection.id;
  epoll_ctl(loop_->epollFd(), EPOLL_CTL_MOD, connection.fd.get(), &ev);
  connection.reading = reading;
  connection.writing = writing;
}

void HttpFront::expire(Clock::time_point now) {
  for (auto& [id, connection] : connections_) {
    if (connection->closing || connection->deadline > now) continue;
    const std::string within = " within " + std::to_string(config_.requestTime.count()) + " ms";
    if (connection->sending())
      log_.line("http: closed a connection that did not take its reply" + within);
    else if (!connection->draining && connection->reader.midRequest())
      log_.line("http: closed a connection that did not send a whole request" + within);
    connection->closing = true;
    toClose_.push_back(id);
  }
}

void HttpFront::close(std::uint64_t id) {
  auto found = connections_.find(id);
  if (found == connections_.end()) return;
  epoll_ctl(loop_->epollFd(), EPOLL_CTL_DEL, found->second->fd.get(), nullptr);
  connections_.erase(found);
}

}  // namespace vandrel::server
