#pragma once
// The command line: the server itself, or one of the operator's commands against its
// database (credit, vk-friend, banner-ad, banner-install).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/credit_store.h"
#include "server/vk_seed.h"

namespace vandrel::server {

// How the social-network stand-in signs players in.
struct VkStandInOptions {
  bool refuseSignIn = false;             // every sign-in ends in "access_denied"
  std::int64_t player = kSeedPlayer;     // the VK user the sign-in page signs in
  std::int64_t tokenLifetime = 86400;    // seconds; 0 issues tokens that have expired already
};

struct ServerOptions {
  int httpPort = 8411;  // the game's default server address
  int relayPort = 1337;
  std::string bind = "127.0.0.1";
  std::string db;                // empty: server.db in the user's data folder
  std::string platform = "Linux";  // the players' platform, for the delivery digest
  VkStandInOptions vk;
  std::int64_t exhibitionSeconds = 86400;  // the length of one exhibition
};

struct CreditOptions {
  std::string db;
  std::string username;
  Credit credit;
};

// The operator's vk-friend command: adds or renames a VK user, and a friendship.
struct VkFriendOptions {
  std::string db;
  std::int64_t id = 0;
  std::string firstName, lastName;  // both or neither; needed for a new user
  std::int64_t friendOf = 0;        // 0: no friendship
  bool plays = false;               // also marks the user as playing the game
};

// The operator adds an ad for a listed application.
struct BannerAdOptions {
  std::string db;
  std::int64_t app = 0;
  bool android = true;
  bool ios = true;
};

// The operator marks an application installed on a device, its bonus not yet given. Without
// a device, the one that last said hello to the banner gateway.
struct BannerInstallOptions {
  std::string db;
  std::int64_t app = 0;
  std::string device;
};

struct HelpRequest {};

using Command = std::variant<ServerOptions, CreditOptions, VkFriendOptions, BannerAdOptions,
                             BannerInstallOptions, HelpRequest>;

// Walks the "--name value" pairs of args from first on. take(name, value) handles one pair and
// returns false to stop (with the reason in error; "unknown option NAME" when it knows none).
enum class OptionWalk { Done, Help, Failed };
OptionWalk walkOptions(const std::vector<std::string>& args, std::size_t first, std::string& error,
                       const std::function<bool(const std::string& name, const std::string& value)>& take);

// The command, or nothing with the reason in error.
std::optional<Command> parseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string usageText();

// The database path an option names, defaulting to the user's data folder (created).
std::string databasePath(const std::string& option, std::string& error);

}  // namespace vandrel::server
