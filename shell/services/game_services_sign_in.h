#pragma once
// The sign-in to the platform's game service (Google Play Games on Android, Game Center
// elsewhere), which gives the player an id and a display name, and the achievement unlock.
#include <functional>
#include <string>

#include "engine/core/owner.h"
#include "engine/services/game_services.h"
#include "shell/services/settings_store.h"

namespace vandrel {

class GameServicesSignIn {
 public:
  // onSignedIn runs after a local player with a usable alias was stored (the delivery
  // request goes out again then). Everything given must outlive this object.
  GameServicesSignIn(engine::GameServices& services, std::string platform,
                     engine::db::Database& storage, SettingsStore& settings,
                     std::function<void()> onSignedIn);

  // Starts the service; its replies drive the rest.
  void start();
  // True once a service has answered (on Android, once it started at all).
  bool loggedIntoGC() const { return loggedIntoGC_; }

 private:
  void onLocalPlayer(const engine::GameServiceReply& reply);
  engine::Owner owner() const { return lifetime_.owner(); }

  engine::GameServices& services_;
  std::string platform_;
  engine::db::Database& storage_;  // the documents database the settings are in
  SettingsStore& settings_;
  std::function<void()> onSignedIn_;
  bool loggedIntoGC_ = false;
  engine::Lifetime lifetime_;
};

// Reports an achievement as unlocked; Game Center also gets 100 percent and its banner.
void achievmentUnlock(engine::GameServices& services, const std::string& platform,
                      const std::string& id);

}  // namespace vandrel
