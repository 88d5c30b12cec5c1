/*
 * Wraps API results and errors in their JSON envelopes.
 */
#include "server/vk_reply.h"

#include "engine/json/json.h"

namespace vandrel::server {

// The text is pasted in unchanged, so it must already be valid JSON: `[]` gives `{"response":[]}`.
GatewayReply vkResponse(std::string_view responseJson) {
  return GatewayReply::json("{\"response\":" + std::string(responseJson) + "}");
}

GatewayReply vkError(int code, std::string_view message) {
  engine::OrderedJson error;
  error["error_code"] = code;
  error["error_msg"] = std::string(message);
  engine::OrderedJson reply;
  reply["error"] = error;
  return GatewayReply::json(engine::dumpJson(reply));
}

}  // namespace vandrel::server
