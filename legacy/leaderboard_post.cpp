/*
 * Sends a ready-made form body to one fixed path on the build's server address, passing the
 * caller's owner, callback and resend choice through to formPost.
 */
#include "legacy/leaderboard_post.h"

#include "shell/game.h"
#include "shell/services/form_post.h"

namespace vandrel::legacy {

namespace {
constexpr const char* kPath = "/vorsk/gateway.php";
}  // namespace

void postLeaderboard(Game& game, const std::string& body, engine::Owner owner,
                     engine::HttpCallback onReply, Resend resend) {
  game.engine().console().line(body);
  formPost(*game.platform().http, game.build().serverAddress + kPath, FormAgent::Ostrakel, body,
           std::move(owner), std::move(onReply), resend);
}

}  // namespace vandrel::legacy
