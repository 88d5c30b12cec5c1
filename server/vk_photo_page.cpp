/*
 * Builds picture addresses and serves the pictures, drawing each on its first request and
 * answering later ones from `made_`.
 */
#include "server/vk_photo_page.h"

#include "server/form.h"
#include "server/vk_avatar.h"
#include "server/vk_store.h"

namespace vandrel::server {

// The path written here must stay equal to VkPhotoPage::path(), or the addresses handed out lead
// nowhere.
std::string vkPhotoAddress(std::string_view host, std::int64_t id) {
  return "http://" + std::string(host) + "/vk/photo_100?id=" + std::to_string(id);
}

GatewayReply VkPhotoPage::handle(const Form& query, std::string_view) {
  auto id = wholeNumber(query.get("id").value_or(""));
  if (!id || !vk_.user(*id)) return GatewayReply::notFound();
  auto it = made_.find(*id);
  if (it == made_.end()) {
    std::string jpeg = avatarJpeg(*id);
    // An empty picture is not kept, so the next request tries to draw it again.
    if (jpeg.empty()) return GatewayReply::serverError();
    it = made_.emplace(*id, std::move(jpeg)).first;
  }
  return {200, it->second, "image/jpeg"};
}

}  // namespace vandrel::server
