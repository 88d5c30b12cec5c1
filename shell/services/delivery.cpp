/*
 * Asks the delivery gateway for a credit and adds what it grants to the player's settings. The
 * request carries the identity suffix, and its answer comes back through a callback. A successful
 * answer is parsed, range-checked and matched against its digest before it becomes a credit. The
 * new totals are then all worked out before the first one is written, so a refusal at any stage
 * leaves the settings as they were.
 */
#include "shell/services/delivery.h"

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "shell/services/credit_rules.h"
#include "shell/services/form_post.h"
#include "shell/services/player_action.h"

namespace vandrel {

std::optional<DeliveryCredit> checkDeliveryReply(std::string_view body, const Integrity& integrity,
                                                 std::string_view alias) {
  // An empty body or a bare "{}" ends here, before the parser runs and without a console line.
  if (body.size() <= 2) return std::nullopt;
  auto json = engine::parseJson(body);
  if (!json || !json->is_object()) return std::nullopt;
  const auto energy = engine::jsonNumberField(*json, "energy");
  const auto coins = engine::jsonNumberField(*json, "coins");
  const auto reputation = engine::jsonNumberField(*json, "reputation");
  const auto hash = engine::jsonStringField(*json, "hash");
  if (!energy || !coins || !reputation || !hash) return std::nullopt;
  // Runs ahead of the digest comparison, so an amount out of range is reported even when the hash
  // is wrong too; the other refusals in this function are silent.
  if (!creditInRange(*energy) || !creditInRange(*coins) || !creditInRange(*reputation)) {
    engine::consoleLine("Delivery reply refused: an amount is past the whole-number range");
    return std::nullopt;
  }
  // A field that came as numeric text is hashed as that text, a number in plain decimal.
  const engine::Json& reply = *json;
  // The two texts are joined with no separator, energy first: energy 5 and coins 120 give "5120".
  // Changing the order or the formatting changes the digest, and matching replies would be
  // refused.
  const std::string value = engine::jsonText(reply["energy"]) + engine::jsonText(reply["coins"]);
  if (integrity.enhashUser(alias, value) != *hash) return std::nullopt;
  return DeliveryCredit{*energy, *coins, *reputation};
}

bool applyDeliveryCredit(engine::db::Database& storage, SettingsStore& settings,
                         const DeliveryCredit& credit) {
  // Each total is the stored value plus its credit, and coins go into `balance`: a balance of 100
  // and 50 coins give 150. One empty total refuses all three.
  const auto energy = creditedTotal(settings.getSetting("energy").toNumber(), credit.energy);
  const auto balance = creditedTotal(settings.getSetting("balance").toNumber(), credit.coins);
  const auto reputation =
      creditedTotal(settings.getSetting("reputation").toNumber(), credit.reputation);
  if (!energy || !balance || !reputation) {
    engine::consoleLine("Delivery credit refused: a total would pass the whole-number range");
    return false;
  }
  return playerAction(storage, [&] {
    settings.setSetting("energy", *energy);
    settings.setSetting("balance", *balance);
    settings.setSetting("reputation", *reputation);
  });
}

Delivery::Delivery(engine::HttpClient& http, const BuildSettings& build,
                   engine::db::Database& storage, SettingsStore& settings,
                   const Integrity& integrity)
    : http_(http), build_(build), storage_(storage), settings_(settings), integrity_(integrity) {}

void Delivery::post() {
  // The identity is read from the settings now, so a later sign-in needs another post to be sent
  // under it. The callback captures this object, which is why the request is tied to its lifetime.
  formPost(http_, build_.serverAddress + kPath, FormAgent::Brenvolt, authString(settings_),
           lifetime_.owner(), [this](const engine::HttpReply& reply) { onReply(reply); }, Resend::Never);
}

void Delivery::onReply(const engine::HttpReply& reply) {
  if (!reply.ok()) return;
  // The digest is bound to the alias, which stays the service's name after a VK sign-in
  // changed the username that the request carried.
  const auto credit =
      checkDeliveryReply(reply.body, integrity_, settings_.getSetting("alias").toText());
  if (credit) applyDeliveryCredit(storage_, settings_, *credit);
}

}  // namespace vandrel
