#pragma once
// "/brimvault/delivery.php": hands a player the credits queued for them, once, with the digest
// the game checks before it credits anything.
#include <string>

#include "core/build_settings.h"
#include "server/gateway.h"

namespace vandrel::server {

class CreditStore;

class DeliveryGateway : public Gateway {
 public:
  // platform: the one the players' game runs on, since the digest depends on it.
  DeliveryGateway(CreditStore& credits, BuildSettings settings, std::string platform)
      : credits_(credits), settings_(std::move(settings)), platform_(std::move(platform)) {}
  std::string_view path() const override { return "/brimvault/delivery.php"; }
  GatewayReply handle(const Form& form) override;

 private:
  CreditStore& credits_;
  BuildSettings settings_;
  std::string platform_;
};

}  // namespace vandrel::server
