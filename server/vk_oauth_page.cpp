/*
 * Checks a sign-in request, then ends it with a redirect whose result travels in the part after
 * `#`, which a browser keeps to itself and does not send to the server. A request with wrong
 * parameters gets an error reply instead of a redirect.
 */
#include "server/vk_oauth_page.h"

#include <ctime>

#include "server/form.h"
#include "server/vk_store.h"

namespace vandrel::server {

GatewayReply VkOAuthPage::handle(const Form& query, std::string_view host) {
  auto clientId = query.get("client_id");
  if (!clientId || !wholeNumber(*clientId)) return GatewayReply::badRequest("client_id is required");
  if (query.get("response_type").value_or("") != "token")
    return GatewayReply::badRequest("response_type must be token");
  // The token goes only to this server's own redirect page, never to an address a caller names.
  const std::string blank = "http://" + std::string(host) + kStandInVkOAuthPath + "/blank.html";
  if (query.get("redirect_uri").value_or("") != blank)
    return GatewayReply::badRequest("redirect_uri must be " + blank);

  // Comes after the parameter checks, so a malformed request fails the same way in both modes, and
  // before issueToken, so a refusal leaves no token row.
  if (options_.refuseSignIn)
    return GatewayReply::redirect(
        blank + "#error=access_denied&error_reason=user_denied&error_description=User+denied+your+request");
  if (!vk_.user(options_.player)) return GatewayReply::serverError();
  const std::string token = vk_.issueToken(options_.player, std::time(nullptr), options_.tokenLifetime);
  if (token.empty()) return GatewayReply::serverError();
  return GatewayReply::redirect(blank + "#access_token=" + token + "&expires_in=" +
                                std::to_string(options_.tokenLifetime) +
                                "&user_id=" + std::to_string(options_.player));
}

}  // namespace vandrel::server
