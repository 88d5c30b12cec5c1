#pragma once
// The friends' pictures of the social-network stand-in, "/vk/photo_100?id=ID": a 100-pixel
// JPEG drawn for each user, made once and kept.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "server/gateway.h"

namespace vandrel::server {

class VkStore;

// The address friends.get gives as a user's `photo_100`.
std::string vkPhotoAddress(std::string_view host, std::int64_t id);

class VkPhotoPage : public PageGateway {
 public:
  explicit VkPhotoPage(VkStore& vk) : vk_(vk) {}
  std::string_view path() const override { return "/vk/photo_100"; }
  GatewayReply handle(const Form& query, std::string_view host) override;

 private:
  VkStore& vk_;
  std::map<std::int64_t, std::string> made_;
};

}  // namespace vandrel::server
