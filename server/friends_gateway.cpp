/*
 * Records which VK ids have signed in and sorts a player's friends into those with a record and
 * those without. For a list request, the posted friends.get reply is parsed, reduced to friends
 * with a usable id, and looked up in the players store with a single call. One loop then builds
 * either list, with a flag choosing which side of the lookup is kept. Bad input is answered as a
 * bad request, a failing store as a server error.
 */
#include "server/friends_gateway.h"

#include <cmath>
#include <ctime>

#include "engine/json/json.h"
#include "server/form.h"
#include "server/vk_players.h"

namespace vandrel::server {

namespace {

// The record points into the parsed reply, so that reply must stay alive and unchanged for as long
// as the list is used.
struct Friend {
  std::int64_t id;
  const engine::Json* record;
};

// A VK id as the API writes it: a whole number, maybe as numeric text.
std::optional<std::int64_t> vkId(const engine::Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) return wholeNumber(value.get_ref<const std::string&>());
  return std::nullopt;
}

// The friends of a friends.get reply; none for an error reply (a player not signed in).
std::vector<Friend> friendsIn(const engine::Json& reply) {
  std::vector<Friend> out;
  const engine::Json* items = nullptr;
  // The friends may be the response itself, as an array, or sit in its "items" array. Any other
  // shape leaves items null and yields an empty list.
  if (auto r = reply.find("response"); r != reply.end()) {
    if (r->is_array()) items = &*r;
    if (r->is_object())
      if (auto i = r->find("items"); i != r->end() && i->is_array()) items = &*i;
  }
  if (!items) return out;
  for (const engine::Json& item : *items) {
    if (!item.is_object()) continue;
    auto id = item.contains("id") ? vkId(item["id"]) : std::nullopt;
    // Entries without a positive id are dropped silently, while an id listed twice is kept twice.
    if (id && *id > 0) out.push_back({*id, &item});
  }
  return out;
}

std::string text(const engine::Json& record, const char* field) {
  auto it = record.find(field);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The date follows the server's local time zone. Ten characters and the terminator fit the buffer.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

}  // namespace

GatewayReply FriendsGateway::handle(const Form& form) {
  const std::string_view action = form.get("action").value_or("");
  if (action == "updateLogin") return updateLogin(form);
  if (action == "showFriendsVK") return showFriends(form, true);
  if (action == "showInviteFriendsVK") return showFriends(form, false);
  return GatewayReply::badRequest("unknown action");
}

GatewayReply FriendsGateway::updateLogin(const Form& form) {
  if (form.get("type").value_or("") != "vk") return GatewayReply::badRequest("type must be vk");
  auto id = wholeNumber(form.get("id").value_or(""));
  if (!id || *id < 0) return GatewayReply::badRequest("id is not a VK id");
  // A player who has not signed in comes with id 0: nobody to record.
  if (*id > 0 && !players_.recordLogin(*id)) return GatewayReply::serverError();
  return GatewayReply::text("ok");
}

GatewayReply FriendsGateway::showFriends(const Form& form, bool playing) {
  auto data = form.get("data");
  if (!data) return GatewayReply::badRequest("data is required");
  auto reply = engine::parseJson(*data);
  if (!reply || !reply->is_object()) return GatewayReply::badRequest("data is not a JSON object");

  const std::vector<Friend> friends = friendsIn(*reply);
  // The limit is checked before the lookup, so an oversized list never reaches the store. It
  // counts only the entries that friendsIn kept.
  if (friends.size() > kMaxFriendIds)
    return GatewayReply::badRequest("data lists more than " + std::to_string(kMaxFriendIds) + " friends");
  std::vector<std::int64_t> ids;
  for (const Friend& f : friends) ids.push_back(f.id);
  auto visits = players_.visits(ids);
  if (!visits) return GatewayReply::serverError();

  // Both start as explicit objects, so a list with no matching friend is written as {} and not as
  // null.
  engine::OrderedJson listed = engine::OrderedJson::object();
  engine::OrderedJson rank = engine::OrderedJson::object();
  int row = 0;
  for (const Friend& f : friends) {
    auto seen = visits->find(f.id);
    // Keeps a friend when having a visit record agrees with the list asked for. Past this line,
    // playing therefore means seen is a real entry, which the rank below relies on.
    if ((seen != visits->end()) != playing) continue;
    // Rows count only the friends kept. With friends 5, 7 and 9 and only 7 unknown, the playing
    // list has "1" for 5 and "2" for 9, and the invite list has "1" for 7. The rank uses the same
    // keys.
    const std::string key = std::to_string(++row);
    engine::OrderedJson record;
    record["id"] = f.id;
    record["first_name"] = text(*f.record, "first_name");
    record["last_name"] = text(*f.record, "last_name");
    record["photo_100"] = text(*f.record, "photo_100");
    listed[key] = record;
    if (playing) rank[key] = seen->second;
  }
  engine::OrderedJson out;
  out["count"] = row;
  if (playing) out["server_date"] = today();
  out["data"] = listed;
  if (playing) out["rank"] = rank;
  return GatewayReply::json(engine::dumpJson(out));
}

}  // namespace vandrel::server
