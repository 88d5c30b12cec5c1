#pragma once
// The delivery gateway, through which the server credits energy, coins and reputation. Each
// credit carries a digest bound to the player's alias; a reply that does not prove itself
// changes nothing.
#include <optional>
#include <string>
#include <string_view>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/core/owner.h"
#include "engine/db/sqlite.h"
#include "engine/net/http_client.h"
#include "shell/services/settings_store.h"

namespace vandrel {

struct DeliveryCredit {
  double energy = 0;
  double coins = 0;
  double reputation = 0;
};

// The credit of a reply body, or nothing when the body is 2 characters or fewer, is not a JSON
// object with `energy`, `coins`, `reputation` (numbers, maybe as numeric text) and `hash`
// (text), or the hash is not the user digest of energy and coins under this alias. An amount
// past the 64-bit integer range is refused too, with a console line, whatever its digest.
std::optional<DeliveryCredit> checkDeliveryReply(std::string_view body, const Integrity& integrity,
                                                 std::string_view alias);

// Adds the credit to `energy`, `balance` and `reputation`, in that order, as one player action
// on the documents database. A sum that would leave the 64-bit integer range changes nothing
// (a console line). True when the credit was stored.
bool applyDeliveryCredit(engine::db::Database& storage, SettingsStore& settings,
                         const DeliveryCredit& credit);

class Delivery {
 public:
  // Everything given must outlive this object; replies after it has gone are dropped.
  Delivery(engine::HttpClient& http, const BuildSettings& build, engine::db::Database& storage,
           SettingsStore& settings, const Integrity& integrity);

  // Posts the identity suffix to the gateway; an accepted reply is credited when it comes.
  void post();

  static constexpr const char* kPath = "/brimvault/delivery.php";

 private:
  void onReply(const engine::HttpReply& reply);

  engine::HttpClient& http_;
  const BuildSettings& build_;
  engine::db::Database& storage_;
  SettingsStore& settings_;
  const Integrity& integrity_;
  engine::Lifetime lifetime_;
};

}  // namespace vandrel
