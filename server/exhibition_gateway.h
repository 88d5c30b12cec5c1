#pragma once
// "/brimvault/gateway_exhibition.php": the running exhibition (info), votes (sendVote),
// entries (submit_collection) and what an ended entry gives back (requestRedeem). Players are
// told apart by their identity fields; only info answers a player without one. Every field is
// read as data: a malformed one is refused and changes nothing.
#include "server/gateway.h"

namespace vandrel::server {

class ExhibitionStore;

class ExhibitionGateway : public Gateway {
 public:
  explicit ExhibitionGateway(ExhibitionStore& store) : store_(store) {}
  std::string_view path() const override { return "/brimvault/gateway_exhibition.php"; }
  GatewayReply handle(const Form& form) override;

 private:
  GatewayReply info(const Form& form);
  GatewayReply sendVote(const Form& form);
  GatewayReply submitCollection(const Form& form);
  GatewayReply requestRedeem(const Form& form);

  ExhibitionStore& store_;
};

}  // namespace vandrel::server
