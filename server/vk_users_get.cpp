/*
 * Walks the comma-separated ids one at a time, looks each up in the store and returns the names
 * found, in the order asked.
 */
#include "server/vk_users_get.h"

#include "engine/json/json.h"
#include "server/form.h"
#include "server/vk_reply.h"
#include "server/vk_store.h"

namespace vandrel::server {

namespace {
// The real API takes up to a thousand ids at once.
constexpr std::size_t kMaxIds = 1000;
}  // namespace

GatewayReply VkUsersGet::handle(const Form& query, std::string_view) {
  std::string_view ids = query.get("user_ids").value_or("");
  engine::OrderedJson users = engine::OrderedJson::array();
  std::size_t asked = 0;
  while (!ids.empty() && asked < kMaxIds) {
    const std::size_t comma = ids.find(',');
    // Without a comma, `substr(0, npos)` takes the whole rest, and the next line then empties
    // `ids`, which ends the loop.
    auto id = wholeNumber(ids.substr(0, comma));
    ids = comma == std::string_view::npos ? std::string_view{} : ids.substr(comma + 1);
    ++asked;
    if (!id) return vkError(kVkBadUserId, "Invalid user id");
    // A well-formed id the store lacks is skipped, while a malformed one fails the whole request
    // above.
    if (auto user = vk_.user(*id)) {
      engine::OrderedJson u;
      u["id"] = user->id;
      u["first_name"] = user->firstName;
      u["last_name"] = user->lastName;
      users.push_back(u);
    }
  }
  if (users.empty()) return vkError(kVkBadUserId, "Invalid user id");
  return vkResponse(engine::dumpJson(users));
}

}  // namespace vandrel::server
