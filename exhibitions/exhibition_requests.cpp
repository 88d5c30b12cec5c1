/*
 * Builds the gateway's form bodies as text and posts them through one shared call. The builders
 * read no settings: a caller takes the suffix from identity and passes it in, then hands the
 * finished body to postExhibition.
 */
#include "exhibitions/exhibition_requests.h"

#include "shell/game.h"
#include "shell/services/form_post.h"

namespace vandrel::exhibitions {

namespace {
// Only the value is encoded, so the name must already be plain form text. The leading "&" means a
// pair has to follow the action.
std::string pair(std::string_view name, std::string_view value) {
  return "&" + std::string(name) + "=" + engine::percentEncode(value);
}
}  // namespace

std::string infoBody(std::string_view auth) { return "action=info" + std::string(auth); }

std::string voteBody(std::string_view exhibitionId, int64_t collectionIndex, int64_t collectionId,
                     std::string_view auth) {
  return "action=sendVote" + pair("exhibition_id", exhibitionId) +
         pair("collection_index", std::to_string(collectionIndex)) +
         pair("collection_id", std::to_string(collectionId)) + std::string(auth);
}

// auth is joined unencoded because it carries its own "&" and "=" separators; encoding it would
// turn its fields into a single value.
std::string submitBody(std::string_view auth, std::string_view collectionShort, std::string_view collection,
                       std::string_view exhibitionId) {
  return "action=submit_collection" + std::string(auth) + pair("collection_short", collectionShort) +
         pair("collection", collection) + pair("exhibition_id", exhibitionId);
}

std::string redeemBody(std::string_view auth) { return "action=requestRedeem" + std::string(auth); }

void postExhibition(Game& game, std::string body, engine::Owner owner, engine::HttpCallback onReply,
                    Resend resend) {
  formPost(*game.platform().http, game.build().serverAddress + kGatewayPath, FormAgent::Brenvolt, std::move(body),
           std::move(owner), std::move(onReply), resend);
}

std::string identity(Game& game) { return authString(game.settings()); }

}  // namespace vandrel::exhibitions
