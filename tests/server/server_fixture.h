#pragma once
// The real vandrel-server on free loopback ports, and form posts to it the way the game makes them.
#include <httplib.h>

#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "support/server_process.h"

namespace server_tests {

struct Reply {
  int status = 0;  // 0: no answer
  std::string body;
};

inline Reply post(int port, const std::string& path, const std::string& body,
                  const std::string& agent = "Ostrakel Network Agent/1.00") {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(5);
  httplib::Headers headers = {{"User-Agent", agent}, {"Accept-Language", "en-US"}};
  auto result = client.Post(path.c_str(), headers, body, "application/x-www-form-urlencoded");
  if (!result) return {};
  return {result->status, result->body};
}

// A GET that does not follow redirects; location is the Location header when one came.
struct Page {
  int status = 0;
  std::string body;
  std::string location;
  std::string contentType;
};

inline Page get(int port, const std::string& target) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(5);
  auto result = client.Get(target.c_str());
  if (!result) return {};
  return {result->status, result->body, result->get_header_value("Location"),
          result->get_header_value("Content-Type")};
}

inline std::string encode(const std::string& text) { return engine::percentEncode(text); }

inline const char* kGateway = "/brimvault/gateway.php";
inline const char* kDelivery = "/brimvault/delivery.php";
inline const char* kFriends = "/brimvault/gateway_friends.php";

}  // namespace server_tests
