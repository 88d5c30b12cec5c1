#pragma once
// The whole stand-in server: database, gateways behind the HTTP front, and the relay; and the
// social network's stand-in beside them (sign-in pages, API methods, pictures).
#include <memory>
#include <string>

#include "server/options.h"

namespace vandrel::server {

class Log;
class Database;
class RoomStore;
class CreditStore;
class VkStore;
class VkPlayers;
class LeaderboardStore;
class BannerCatalogue;
class ExhibitionStore;
class HttpFront;
class Relay;

class GameServer {
 public:
  // Opens the database, binds both ports and starts serving; nothing (and the reason in
  // error) when any of it fails, with nothing left running.
  static std::unique_ptr<GameServer> start(const ServerOptions& options, Log& log,
                                           std::string& error);
  ~GameServer();  // stops both sides
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  int httpPort() const;
  int relayPort() const;

 private:
  GameServer() = default;

  std::unique_ptr<Database> db_;
  std::unique_ptr<RoomStore> rooms_;
  std::unique_ptr<CreditStore> credits_;
  std::unique_ptr<VkStore> vk_;
  std::unique_ptr<VkPlayers> vkPlayers_;
  std::unique_ptr<LeaderboardStore> leaderboard_;
  std::unique_ptr<BannerCatalogue> banners_;
  std::unique_ptr<ExhibitionStore> exhibitions_;
  std::unique_ptr<HttpFront> http_;
  std::unique_ptr<Relay> relay_;
};

// The database an operator's command works on (the --db option or the default file); nothing
// after a line on log when it cannot be opened.
std::unique_ptr<Database> openOperatorDatabase(const std::string& option, Log& log, std::string& path);

// The operator's credit command; returns the exit status.
int queueCredit(const CreditOptions& options, Log& log);

}  // namespace vandrel::server
