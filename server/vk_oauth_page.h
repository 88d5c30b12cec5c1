#pragma once
// The social-network stand-in's sign-in page, "/vk/oauth/authorize": it asks nothing and
// redirects at once to the redirect page with a fresh token for the stand-in player, or with
// "access_denied" when the server was started to refuse sign-ins. The redirect page itself,
// "/vk/oauth/blank.html", is an empty page.
#include "core/build_settings.h"
#include "server/gateway.h"
#include "server/options.h"

namespace vandrel::server {

class VkStore;

class VkOAuthPage : public PageGateway {
 public:
  VkOAuthPage(VkStore& vk, VkStandInOptions options) : vk_(vk), options_(options) {}
  std::string_view path() const override { return path_; }
  GatewayReply handle(const Form& query, std::string_view host) override;

 private:
  VkStore& vk_;
  VkStandInOptions options_;
  std::string path_ = std::string(kStandInVkOAuthPath) + "/authorize";
};

class VkBlankPage : public PageGateway {
 public:
  std::string_view path() const override { return path_; }
  GatewayReply handle(const Form&, std::string_view) override {
    return {200, "<!DOCTYPE html><title></title>", "text/html"};
  }

 private:
  std::string path_ = std::string(kStandInVkOAuthPath) + "/blank.html";
};

}  // namespace vandrel::server
