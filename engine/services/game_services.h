#pragma once
// The platform's game service (Game Center, Google Play Games). Replies arrive on poll(),
// on the game thread, and are dropped when their owner has gone.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <vector>

#include "engine/core/owner.h"
#include "engine/services/stand_in_log.h"

namespace engine {

struct GameServiceReply {
  enum class Kind { Init, Login, LocalPlayer, HighScore };
  Kind kind = Kind::Init;
  bool hasData = false;     // the service answered with data (signed in)
  bool showSignIn = false;  // the service asks to show its sign-in screen
  std::string playerId;     // LocalPlayer
  std::string alias;        // LocalPlayer
};

using GameServiceCallback = std::function<void(const GameServiceReply&)>;

struct AchievementUnlock {
  std::string identifier;
  std::optional<double> percentComplete;
  std::optional<bool> showsCompletionBanner;
};

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void init(Owner owner, GameServiceCallback onReply) = 0;
  virtual void login(Owner owner, GameServiceCallback onReply) = 0;
  virtual void requestLocalPlayer(Owner owner, GameServiceCallback onReply) = 0;
  virtual void unlockAchievement(const AchievementUnlock& unlock) = 0;
  virtual void setHighScore(const std::string& leaderboard, int64_t value, Owner owner,
                            GameServiceCallback onReply) = 0;
  virtual void showLeaderboards() = 0;
  virtual void poll() = 0;
};

// The desktop has no game service. This stand-in records and logs every call and never
// answers, unless it was given a player to answer with: then init and login answer with data
// and the local player is that id and alias.
class StandInGameServices final : public GameServices {
 public:
  struct Player {
    std::string id;
    std::string alias;
  };
  explicit StandInGameServices(std::optional<Player> player = std::nullopt) : player_(std::move(player)) {}

  void init(Owner owner, GameServiceCallback onReply) override;
  void login(Owner owner, GameServiceCallback onReply) override;
  void requestLocalPlayer(Owner owner, GameServiceCallback onReply) override;
  void unlockAchievement(const AchievementUnlock& unlock) override;
  void setHighScore(const std::string& leaderboard, int64_t value, Owner owner, GameServiceCallback onReply) override;
  void showLeaderboards() override;
  void poll() override;

  // What the game asked, in order: "init", "login", "localPlayer", "unlock ID",
  // "highScore BOARD VALUE", "showLeaderboards".
  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<AchievementUnlock>& unlocks() const { return unlocks_; }
  void setPlayer(std::optional<Player> player) { player_ = std::move(player); }
  size_t pendingReplies() const { return queue_.size(); }
  void setLog(StandInLog log) { log_ = std::move(log); }

 private:
  StandInLog log_;
  void record(std::string call);
  void answer(GameServiceReply reply, Owner owner, GameServiceCallback onReply);

  struct Queued {
    GameServiceReply reply;
    Owner owner;
    GameServiceCallback onReply;
  };
  std::optional<Player> player_;
  std::vector<std::string> calls_;
  std::vector<AchievementUnlock> unlocks_;
  std::deque<Queued> queue_;
};

}  // namespace engine
