/*
 * Answers one form per call: handle picks a handler by the action field, the handler reads its
 * numbers, asks the store and wraps the outcome as JSON or a bare word. Nothing is kept between
 * calls; what lasts lives in the store. A page the store cannot read becomes a server error, while
 * a missing or malformed field is a bad request only where the handler cannot go on without it.
 */
#include "server/leaderboard_gateway.h"

#include <array>

#include "engine/json/json.h"
#include "server/form.h"
#include "server/leaderboard_store.h"

namespace vandrel::server {

namespace {
// One table serves both ways: summary walks it to fill the reply, page searches it for the name
// the client sent, so a tab added here is known to both.
struct TabName {
  BoardTab tab;
  const char* name;
};
// The summary's order.
constexpr std::array<TabName, 3> kTabs{
    {{BoardTab::Global, "global"}, {BoardTab::Weekly, "weekly"}, {BoardTab::Daily, "daily"}}};

// The player's id is left out of what the client gets.
engine::OrderedJson rowJson(const BoardRow& r) {
  return {{"rank", r.rank}, {"car", r.car},   {"level", r.level}, {"device", r.device},
          {"name", r.name}, {"typerate", r.typerate}, {"wins", r.wins}};
}

// Rows keyed by their list position, "1" up.
engine::OrderedJson keyed(const std::vector<BoardRow>& rows) {
  // Made an object up front, so that a page without rows still comes out as {} and not null.
  engine::OrderedJson out = engine::OrderedJson::object();
  for (size_t i = 0; i < rows.size(); ++i) out[std::to_string(i + 1)] = rowJson(rows[i]);
  return out;
}

// A field that is not a whole number reads as nothing.
std::optional<std::int64_t> number(const Form& form, std::string_view name) {
  auto v = form.get(name);
  return v ? wholeNumber(*v) : std::nullopt;
}
}  // namespace

GatewayReply LeaderboardGateway::handle(const Form& form) {
  auto action = form.get("action");
  if (!action) return GatewayReply::badRequest("no action");
  if (*action == "getFullLeaderBoardJSON") return summary(form);
  if (*action == "getCustomLeaderBoardJSONLimit") return page(form);
  if (*action == "changeCar") return changeCar(form);
  return GatewayReply::badRequest("unknown action");
}

GatewayReply LeaderboardGateway::summary(const Form& form) {
  // Without a usable userid the boards are still sent, just with no user part.
  const std::optional<std::int64_t> userid = number(form, "userid");
  engine::OrderedJson reply;
  reply["type"] = "summary";
  engine::OrderedJson counts = engine::OrderedJson::object();
  engine::OrderedJson user = engine::OrderedJson::object();
  for (const TabName& t : kTabs) {
    auto rows = board_.page(t.tab, 1);
    if (!rows) return GatewayReply::serverError();
    // The rows on this first page, so 20 when there are 50 players.
    counts[t.name] = rows->size();
    reply[t.name] = keyed(*rows);
    if (userid)
      if (auto own = board_.player(t.tab, *userid)) user[t.name] = rowJson(*own);
  }
  reply["count"] = counts;
  if (!user.empty()) reply["user"] = user;
  return GatewayReply::json(engine::dumpJson(reply));
}

GatewayReply LeaderboardGateway::page(const Form& form) {
  auto type = form.get("type");
  const TabName* tab = nullptr;
  for (const TabName& t : kTabs)
    if (type && *type == t.name) tab = &t;
  if (!tab) return GatewayReply::badRequest("type must be global, weekly or daily");
  // A page that is not a whole number is no page: an empty one.
  auto rows = board_.page(tab->tab, number(form, "page").value_or(0));
  if (!rows) return GatewayReply::serverError();
  engine::OrderedJson reply;
  reply["type"] = tab->name;
  reply["count"] = rows->size();
  reply["global"] = keyed(*rows);  // whatever the tab
  return GatewayReply::json(engine::dumpJson(reply));
}

GatewayReply LeaderboardGateway::changeCar(const Form& form) {
  const auto car = number(form, "car");
  const auto userid = number(form, "userid");
  if (!car || !userid) return GatewayReply::badRequest("car and userid must be whole numbers");
  if (*car < 1 || *car > LeaderboardStore::kPremiumCars)
    return GatewayReply::badRequest("car must be 1 to 16");
  // An unknown player and a failed update both read as refused.
  return GatewayReply::text(board_.changeCar(*userid, *car) ? "ok" : "refused");
}

}  // namespace vandrel::server
