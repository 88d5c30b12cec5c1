#pragma once
// The social-network stand-in's "users.get": the names of the users asked for
// (`user_ids`, comma-separated).
#include <string>

#include "core/build_settings.h"
#include "server/gateway.h"

namespace vandrel::server {

class VkStore;

class VkUsersGet : public PageGateway {
 public:
  explicit VkUsersGet(VkStore& vk) : vk_(vk) {}
  std::string_view path() const override { return path_; }
  GatewayReply handle(const Form& query, std::string_view host) override;

 private:
  VkStore& vk_;
  std::string path_ = std::string(kStandInVkApiPath) + "/method/users.get";
};

}  // namespace vandrel::server
