/*
 * Answers a friend-list request in two steps: it checks that `user_id` parses and is known to the
 * store, then turns each row of `friendsOf` into a JSON entry whose picture address leads to
 * VkPhotoPage.
 */
#include "server/vk_friends_get.h"

#include "engine/json/json.h"
#include "server/form.h"
#include "server/vk_photo_page.h"
#include "server/vk_reply.h"
#include "server/vk_store.h"

namespace vandrel::server {

GatewayReply VkFriendsGet::handle(const Form& query, std::string_view host) {
  auto id = wholeNumber(query.get("user_id").value_or(""));
  // A player who has not signed in asks for user 0, as the real API is asked too.
  if (!id || !vk_.user(*id)) return vkError(kVkBadUserId, "Invalid user id");
  // Starts as an array, so a known user without friends gets an empty list and a count of 0.
  engine::OrderedJson items = engine::OrderedJson::array();
  for (const VkUser& f : vk_.friendsOf(*id)) {
    engine::OrderedJson item;
    item["id"] = f.id;
    item["first_name"] = f.firstName;
    item["last_name"] = f.lastName;
    item["nickname"] = "";
    item["domain"] = "id" + std::to_string(f.id);
    item["photo_100"] = vkPhotoAddress(host, f.id);
    items.push_back(item);
  }
  engine::OrderedJson response;
  response["count"] = items.size();
  response["items"] = items;
  return vkResponse(engine::dumpJson(response));
}

}  // namespace vandrel::server
