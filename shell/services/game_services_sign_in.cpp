#include "shell/services/game_services_sign_in.h"

#include "shell/services/player_action.h"
#include "shell/services/player_name.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel {

GameServicesSignIn::GameServicesSignIn(engine::GameServices& services, std::string platform,
                                       engine::db::Database& storage, SettingsStore& settings,
                                       std::function<void()> onSignedIn)
    : services_(services),
      platform_(std::move(platform)),
      storage_(storage),
      settings_(settings),
      onSignedIn_(std::move(onSignedIn)) {}

void GameServicesSignIn::start() {
  auto localPlayer = [this](const engine::GameServiceReply& r) { onLocalPlayer(r); };
  if (platform_ == "Android") {
    // Play Games counts as signed in once it started, whatever the login then says.
    services_.init(owner(), [this, localPlayer](const engine::GameServiceReply&) {
      loggedIntoGC_ = true;
      services_.login(owner(), [this, localPlayer](const engine::GameServiceReply&) {
        services_.requestLocalPlayer(owner(), localPlayer);
      });
    });
    return;
  }
  services_.init(owner(), [this, localPlayer](const engine::GameServiceReply& r) {
    if (r.showSignIn || !r.hasData) return;
    loggedIntoGC_ = true;
    services_.requestLocalPlayer(owner(), localPlayer);
  });
}

void GameServicesSignIn::onLocalPlayer(const engine::GameServiceReply& reply) {
  if (reply.alias.size() <= 2) return;
  // The name is cut as any name from the network is; the alias the same, since the delivery
  // digest comes back for the name the request carried.
  const std::string name = utf8sub(reply.alias, 1, kMaxUserNameLength);
  // The id, the name and the alias the delivery digest is bound to, all together.
  playerAction(storage_, [&] {
    settings_.setSetting(platform_ == "Android" ? "gp" : "gc", reply.playerId);
    settings_.setSetting("username", name);
    settings_.setSetting("alias", name);
  });
  if (onSignedIn_) onSignedIn_();
}

void achievmentUnlock(engine::GameServices& services, const std::string& platform,
                      const std::string& id) {
  engine::AchievementUnlock unlock;
  unlock.identifier = id;
  if (platform != "Android") {
    unlock.percentComplete = 100;
    unlock.showsCompletionBanner = true;
  }
  services.unlockAchievement(unlock);
}

}  // namespace vandrel
