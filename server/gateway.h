#pragma once
// One gateway script of the game server: a path and what it answers to a form post. Each
// gateway lives in its own file and is registered with the HTTP front at start-up.
#include <string>
#include <string_view>

namespace vandrel::server {

class Form;

struct GatewayReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";

  static GatewayReply text(std::string body) { return {200, std::move(body)}; }
  static GatewayReply json(std::string body) { return {200, std::move(body), "application/json"}; }
  // Input the gateway cannot act on (missing fields, unknown action, not a number).
  static GatewayReply badRequest(std::string why) { return {400, "refused: " + std::move(why)}; }
  static GatewayReply serverError() { return {500, "refused: server error"}; }
};

class Gateway {
 public:
  virtual ~Gateway() = default;
  virtual std::string_view path() const = 0;
  // Runs on the HTTP front's thread; an exception becomes a 500 reply with a console line.
  virtual GatewayReply handle(const Form& form) = 0;
};

}  // namespace vandrel::server
