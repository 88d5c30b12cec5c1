/*
 * Turns an access token into its author, checks that the author may write on the wall asked for,
 * and stores the post.
 */
#include "server/vk_wall_post.h"

#include <ctime>

#include "server/form.h"
#include "server/vk_reply.h"
#include "server/vk_store.h"

namespace vandrel::server {

GatewayReply VkWallPost::handle(const Form& form) {
  // One clock reading serves both the token's expiry check and the post's creation time.
  const std::int64_t now = std::time(nullptr);
  auto author = vk_.tokenUser(form.get("access_token").value_or(""), now);
  if (!author) return vkError(kVkAuthFailed, "User authorization failed: invalid access_token");
  auto owner = wholeNumber(form.get("owner_id").value_or(""));
  if (!owner) return vkError(kVkBadParameter, "One of the parameters specified was missing or invalid: owner_id");
  // The author's own wall needs its own test, since addFriendship stores no pair of a user with
  // themselves.
  if (*owner != *author && !vk_.areFriends(*owner, *author))
    return vkError(kVkPostDenied, "Access to adding post denied");
  auto post = vk_.addPost(*author, *owner, form.get("message").value_or(""),
                          form.get("attachments").value_or(""), now);
  if (!post) return GatewayReply::serverError();
  return vkResponse("{\"post_id\":" + std::to_string(*post) + "}");
}

}  // namespace vandrel::server
