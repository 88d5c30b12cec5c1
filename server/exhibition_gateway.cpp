/*
 * Checks the form fields of a request, calls the matching store operation and words its result as
 * a reply. handle() picks the action and settles that a player is known before a vote, an entry or
 * a redeem goes on. A store refusal becomes an ordinary reply with its reason, while a store
 * failure becomes a server error without one.
 */
#include "server/exhibition_gateway.h"

#include "engine/json/json.h"
#include "server/exhibition_entry.h"
#include "server/exhibition_store.h"
#include "server/form.h"

namespace vandrel::server {

namespace {

// A missing field and an empty one look the same to the caller; code that must tell them apart
// asks the form itself.
std::string field(const Form& form, std::string_view name) {
  auto value = form.get(name);
  return value ? std::string(*value) : std::string();
}

std::string playerOf(const Form& form) { return playerKey(field(form, "vk"), field(form, "gc"), field(form, "gp")); }

GatewayReply refusedJson(const std::string& why) {
  return GatewayReply::json(engine::dumpJson(engine::OrderedJson{{"result", "refused"}, {"reason", why}}));
}

std::optional<std::int64_t> wholeField(const Form& form, std::string_view name) {
  auto value = form.get(name);
  return value ? wholeNumber(*value) : std::nullopt;
}

}  // namespace

GatewayReply ExhibitionGateway::handle(const Form& form) {
  auto action = form.get("action");
  if (!action) return GatewayReply::badRequest("no action");
  if (*action == "info") return info(form);
  // Unknown actions are sorted out before the identity is looked at, and since three names alone
  // pass, the last return needs no test of its own.
  if (*action != "sendVote" && *action != "submit_collection" && *action != "requestRedeem")
    return GatewayReply::badRequest("unknown action");
  if (playerOf(form).empty()) return GatewayReply::badRequest("no identity: vk, gc or gp is required");
  if (*action == "sendVote") return sendVote(form);
  if (*action == "submit_collection") return submitCollection(form);
  return requestRedeem(form);
}

GatewayReply ExhibitionGateway::info(const Form& form) {
  auto view = store_.view(playerOf(form));
  if (!view) return GatewayReply::serverError();
  engine::OrderedJson participants = engine::OrderedJson::array();
  // A participant is a list without keys, so position alone tells its values apart. Oleg's seeded
  // entry, seen by someone who has not voted for it, begins "Oleg", 2, then his item pairs, 0,
  // "Oleg #2" and place 1.
  for (const ExhibitionEntry& e : view->participants) {
    engine::OrderedJson items = engine::OrderedJson::array();
    for (const ShownItem& i : e.items) items.push_back({i.itemId, i.durability});
    participants.push_back(
        {e.name, e.id, items, e.votedByViewer ? 1 : 0, e.name + " #" + std::to_string(e.id), e.place});
  }
  engine::OrderedJson out;
  out["id"] = view->id;
  out["time_left"] = view->timeLeft;
  out["prize_energy"] = view->prizeEnergy;
  out["prize_reputation"] = view->prizeReputation;
  out["is_participant"] = view->isParticipant ? 1 : 0;
  out["is_winner"] = view->isWinner ? 1 : 0;
  out["redeem_available"] = view->redeemAvailable ? 1 : 0;
  out["last_winner"] = view->lastWinner;
  out["top5"] = view->top5;
  out["participants"] = participants;
  // Left out of the reply for a viewer without an identity, rather than sent as 0.
  if (view->wincount) out["wincount"] = *view->wincount;
  return GatewayReply::json(engine::dumpJson(out));
}

GatewayReply ExhibitionGateway::sendVote(const Form& form) {
  auto exhibition = wholeField(form, "exhibition_id");
  auto index = wholeField(form, "collection_index");
  auto collection = wholeField(form, "collection_id");
  if (!exhibition || !index || !collection)
    return GatewayReply::badRequest("exhibition_id, collection_index and collection_id must be whole numbers");
  std::string why;
  switch (store_.vote(playerOf(form), *exhibition, *index, *collection, why)) {
    case ExhibitionStore::Result::Ok:
      return GatewayReply::json(engine::dumpJson(engine::OrderedJson{{"result", "ok"}, {"collection_index", *index}}));
    case ExhibitionStore::Result::Refused:
      return refusedJson(why);
    case ExhibitionStore::Result::Failed:
      break;
  }
  return GatewayReply::serverError();
}

GatewayReply ExhibitionGateway::submitCollection(const Form& form) {
  auto exhibition = wholeField(form, "exhibition_id");
  if (!exhibition) return GatewayReply::badRequest("exhibition_id must be a whole number");
  std::string why;
  // The items are read in full before the store is called, so a malformed entry never takes the
  // database lock.
  auto entry = readEntryItems(field(form, "collection_short"), field(form, "collection"), why);
  if (!entry) return GatewayReply::badRequest(why);
  const std::string name = entryName(field(form, "username"));
  switch (store_.enter(playerOf(form), name, *exhibition, entry->items, entry->records, why)) {
    case ExhibitionStore::Result::Ok:
      return GatewayReply::text("ok");
    case ExhibitionStore::Result::Refused:
      return GatewayReply::text("refused: " + why);
    case ExhibitionStore::Result::Failed:
      break;
  }
  return GatewayReply::serverError();
}

GatewayReply ExhibitionGateway::requestRedeem(const Form& form) {
  ExhibitionStore::Result result;
  auto handout = store_.redeem(playerOf(form), result);
  // Tested before the handout, which is empty on a refusal too; the other way round, a player with
  // nothing to collect would get a server error. redeem() sets result first thing, so it can be
  // read whichever way the call ended.
  if (result == ExhibitionStore::Result::Refused) return refusedJson("nothing to take back");
  if (!handout) return GatewayReply::serverError();
  engine::OrderedJson out;
  out["result"] = "ok";
  out["energy"] = handout->energy;
  out["reputation"] = handout->reputation;
  // The records go out as the stored text, a JSON string that itself holds JSON, not as a nested
  // list.
  out["items"] = handout->items;
  out["trophy"] = handout->trophy;
  return GatewayReply::json(engine::dumpJson(out));
}

}  // namespace vandrel::server
