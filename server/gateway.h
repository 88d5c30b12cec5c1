#pragma once
// One gateway script of the game server: a path and what it answers to a form post (or, for
// the pages the social-network stand-in serves, to a GET). Each gateway lives in its own file
// and is registered with the HTTP front at start-up, with the folders of files it hands out,
// if any.
#include <functional>
#include <string>
#include <string_view>

namespace vandrel::server {

class Form;

struct GatewayReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::string location;  // sent as the Location header when set

  static GatewayReply text(std::string body) { return {200, std::move(body)}; }
  static GatewayReply json(std::string body) { return {200, std::move(body), "application/json"}; }
  // Input the gateway cannot act on (missing fields, unknown action, not a number).
  static GatewayReply badRequest(std::string why) { return {400, "refused: " + std::move(why)}; }
  static GatewayReply serverError() { return {500, "refused: server error"}; }
  static GatewayReply notFound() { return {404, "not found"}; }
  static GatewayReply redirect(std::string to) { return {302, "", "text/plain", std::move(to)}; }
  static GatewayReply png(std::string bytes) { return {200, std::move(bytes), "image/png"}; }
};

class Gateway {
 public:
  virtual ~Gateway() = default;
  virtual std::string_view path() const = 0;
  // Runs on the HTTP front's thread; an exception becomes a 500 reply with a console line.
  virtual GatewayReply handle(const Form& form) = 0;
};

// A page, a picture or an API method that a client fetches with GET: it reads the address's
// query fields, and the Host the client asked for when it writes addresses of its own.
class PageGateway {
 public:
  virtual ~PageGateway() = default;
  virtual std::string_view path() const = 0;
  // Runs on the HTTP front's thread, as Gateway::handle. host is the client's Host header when
  // it is a plain host and port (letters, digits, ".-:[]"), the bound address otherwise.
  virtual GatewayReply handle(const Form& query, std::string_view host) = 0;
};

// The files under one folder of the server that clients fetch with GET (pictures drawn on
// demand): given the rest of the path, decoded but not yet checked, the file or a refusal.
// Runs on the HTTP front's thread, as Gateway::handle.
using FileSource = std::function<GatewayReply(std::string_view name)>;

}  // namespace vandrel::server
