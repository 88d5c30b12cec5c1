#include "server/delivery_gateway.h"

#include "core/integrity.h"
#include "engine/json/json.h"
#include "server/credit_store.h"
#include "server/form.h"

namespace vandrel::server {

GatewayReply DeliveryGateway::handle(const Form& form) {
  // The body is the identity suffix alone: vk, gc, gp and username.
  auto username = form.get("username");
  if (!username) return GatewayReply::badRequest("username is required");
  auto credit = credits_.takeAll(*username);
  if (!credit) return GatewayReply::serverError();
  // The game hashes energy followed by coins, each in plain decimal.
  std::string value = std::to_string(credit->energy) + std::to_string(credit->coins);
  engine::OrderedJson reply;
  reply["energy"] = credit->energy;
  reply["coins"] = credit->coins;
  reply["reputation"] = credit->reputation;
  reply["hash"] = enhashUser(settings_, platform_, *username, value);
  return GatewayReply::json(engine::dumpJson(reply));
}

}  // namespace vandrel::server
