#pragma once
// The social-network stand-in's "wall.post": a post on the wall of `owner_id`, made with the
// `access_token` the sign-in page issued. A token it did not issue, or one that has expired,
// gets error 5; a wall other than the author's own or a friend's gets error 214.
#include <string>

#include "core/build_settings.h"
#include "server/gateway.h"

namespace vandrel::server {

class VkStore;

class VkWallPost : public Gateway {
 public:
  explicit VkWallPost(VkStore& vk) : vk_(vk) {}
  std::string_view path() const override { return path_; }
  GatewayReply handle(const Form& form) override;

 private:
  VkStore& vk_;
  std::string path_ = std::string(kStandInVkApiPath) + "/method/wall.post";
};

}  // namespace vandrel::server
