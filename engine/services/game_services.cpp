/*
 * Each request is recorded at once, but a reply only goes into queue_ and reaches its callback in
 * a later poll. The caller therefore never gets its answer inside its own call.
 */
#include "engine/services/game_services.h"


namespace engine {

void StandInGameServices::record(std::string call) {
  // Logged first, because the move below gives the text away.
  log_.line("Game services: " + call);
  calls_.push_back(std::move(call));
}

void StandInGameServices::answer(GameServiceReply reply, Owner owner, GameServiceCallback onReply) {
  // The player is checked when the request is made; a setPlayer afterwards neither adds nor
  // withdraws replies.
  if (!player_ || !onReply) return;
  queue_.push_back({std::move(reply), std::move(owner), std::move(onReply)});
}

void StandInGameServices::init(Owner owner, GameServiceCallback onReply) {
  record("init");
  answer({GameServiceReply::Kind::Init, true}, std::move(owner), std::move(onReply));
}

void StandInGameServices::login(Owner owner, GameServiceCallback onReply) {
  record("login");
  answer({GameServiceReply::Kind::Login, true}, std::move(owner), std::move(onReply));
}

void StandInGameServices::requestLocalPlayer(Owner owner, GameServiceCallback onReply) {
  record("localPlayer");
  GameServiceReply r{GameServiceReply::Kind::LocalPlayer, true};
  if (player_) {
    r.playerId = player_->id;
    r.alias = player_->alias;
  }
  answer(std::move(r), std::move(owner), std::move(onReply));
}

void StandInGameServices::unlockAchievement(const AchievementUnlock& unlock) {
  record("unlock " + unlock.identifier);
  unlocks_.push_back(unlock);
}

void StandInGameServices::setHighScore(const std::string& leaderboard, int64_t value, Owner owner,
                                       GameServiceCallback onReply) {
  record("highScore " + leaderboard + " " + std::to_string(value));
  answer({GameServiceReply::Kind::HighScore, true}, std::move(owner), std::move(onReply));
}

void StandInGameServices::showLeaderboards() { record("showLeaderboards"); }

void StandInGameServices::poll() {
  std::deque<Queued> now;
  // Swapped out, so a request made by a callback is answered in the next poll and cannot keep this
  // loop running.
  now.swap(queue_);
  for (auto& q : now) {
    // Checked just before each call, since an earlier callback may have ended this owner.
    if (q.owner.alive()) q.onReply(q.reply);
  }
}

}  // namespace engine
