#pragma once
// Replies of the social-network stand-in's API, shaped as the real API's: {"response": ...}
// on success, {"error": {"error_code", "error_msg"}} on failure, both with status 200.
#include <string>
#include <string_view>

#include "server/gateway.h"

namespace vandrel::server {

// responseJson: the JSON text of the response's value.
GatewayReply vkResponse(std::string_view responseJson);
GatewayReply vkError(int code, std::string_view message);

// The API's error codes the stand-in gives.
inline constexpr int kVkAuthFailed = 5;
inline constexpr int kVkBadParameter = 100;
inline constexpr int kVkBadUserId = 113;
inline constexpr int kVkPostDenied = 214;

}  // namespace vandrel::server
