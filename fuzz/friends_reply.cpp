// The friends gateway's reply reader on any body: every row within the count is either read or
// skipped, a record read has a whole id above 0 and a date of the right shape, and the reply
// written back from what was read reads as the same friends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "social/friends_reply.h"

namespace {

using vandrel::social::FriendsReply;

engine::Json written(const FriendsReply& reply) {
  engine::Json data = engine::Json::object();
  engine::Json rank = engine::Json::object();
  for (std::size_t i = 0; i < reply.friends.size(); ++i) {
    const auto& f = reply.friends[i];
    const std::string key = std::to_string(i + 1);
    data[key] = {{"id", f.id}, {"first_name", f.firstName}, {"last_name", f.lastName}, {"photo_100", f.photo}};
    if (!f.rank.empty()) rank[key] = f.rank;
  }
  engine::Json json = {{"count", reply.friends.size()}, {"data", data}, {"rank", rank}};
  if (reply.serverDate) json["server_date"] = *reply.serverDate;
  return json;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto reply = vandrel::social::readFriendsReply(body);
  if (!reply) return 0;
  if (reply->count < 0 || reply->skipped < 0) std::abort();
  const int64_t rows = std::min(reply->count, vandrel::social::kMaxFriendRows);
  if (static_cast<int64_t>(reply->friends.size()) + reply->skipped != rows) std::abort();
  for (const auto& f : reply->friends)
    if (f.id < 1) std::abort();
  if (reply->serverDate && reply->serverDate->size() != 10) std::abort();

  const auto again = vandrel::social::readFriendsReply(engine::dumpJson(written(*reply)));
  if (!again || again->skipped != 0 || again->serverDate != reply->serverDate ||
      again->friends.size() != reply->friends.size())
    std::abort();
  for (std::size_t i = 0; i < reply->friends.size(); ++i) {
    const auto& a = reply->friends[i];
    const auto& b = again->friends[i];
    if (a.id != b.id || a.firstName != b.firstName || a.lastName != b.lastName || a.photo != b.photo ||
        a.rank != b.rank)
      std::abort();
  }
  return 0;
}
