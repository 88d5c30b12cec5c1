#pragma once
// The social-network stand-in's "friends.get": the friends of `user_id` with their names and
// the addresses of their pictures, which the stand-in serves too.
#include <string>

#include "core/build_settings.h"
#include "server/gateway.h"

namespace vandrel::server {

class VkStore;

class VkFriendsGet : public PageGateway {
 public:
  explicit VkFriendsGet(VkStore& vk) : vk_(vk) {}
  std::string_view path() const override { return path_; }
  GatewayReply handle(const Form& query, std::string_view host) override;

 private:
  VkStore& vk_;
  std::string path_ = std::string(kStandInVkApiPath) + "/method/friends.get";
};

}  // namespace vandrel::server
