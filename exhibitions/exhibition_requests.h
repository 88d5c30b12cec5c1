#pragma once
// The four form posts of the exhibition gateway, their fields in the gateway's order. The
// identity suffix (authString) ends the body, except in submit_collection, where it follows
// the action.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/owner.h"
#include "engine/net/http_client.h"
#include "shell/services/form_post.h"

namespace vandrel {
class Game;
}

namespace vandrel::exhibitions {

inline constexpr const char* kGatewayPath = "/brimvault/gateway_exhibition.php";

// auth: authString's "&vk=…&gc=…&gp=…&username=…".
std::string infoBody(std::string_view auth);
std::string voteBody(std::string_view exhibitionId, int64_t collectionIndex, int64_t collectionId,
                     std::string_view auth);
std::string submitBody(std::string_view auth, std::string_view collectionShort, std::string_view collection,
                       std::string_view exhibitionId);
std::string redeemBody(std::string_view auth);

// The player's identity suffix, from the settings.
std::string identity(Game& game);

// Posts a body to the gateway; the reply goes to onReply while owner lives.
void postExhibition(Game& game, std::string body, engine::Owner owner, engine::HttpCallback onReply,
                    Resend resend);

}  // namespace vandrel::exhibitions
