#pragma once
// Form posts to the leaderboard gateway, "/vorsk/gateway.php" on the game server, which the
// leaderboard and the car shop share. Each body goes to the console before it is sent.
#include <string>

#include "engine/net/http_client.h"
#include "shell/services/form_post.h"

namespace vandrel {
class Game;
}

namespace vandrel::legacy {

void postLeaderboard(Game& game, const std::string& body, engine::Owner owner,
                     engine::HttpCallback onReply, Resend resend);

}  // namespace vandrel::legacy
