#include "server/vk_friend_command.h"

#include "server/database.h"
#include "server/form.h"
#include "server/log.h"
#include "server/vk_players.h"
#include "server/vk_store.h"

namespace vandrel::server {

bool readVkId(const std::string& text, std::int64_t& id, std::string& error) {
  auto number = wholeNumber(text);
  if (!number || *number <= 0) {
    error = "a VK id is a whole number above 0, not \"" + text + "\"";
    return false;
  }
  id = *number;
  return true;
}

std::optional<Command> parseVkFriend(const std::vector<std::string>& args, std::string& error) {
  VkFriendOptions o;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") return HelpRequest{};
    if (i + 1 >= args.size()) {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (name == "--db") {
      o.db = value;
    } else if (name == "--id") {
      ok = readVkId(value, o.id, error);
    } else if (name == "--friend-of") {
      ok = readVkId(value, o.friendOf, error);
    } else if (name == "--first-name") {
      o.firstName = value;
    } else if (name == "--last-name") {
      o.lastName = value;
    } else if (name == "--plays") {
      ok = value == "yes" || value == "no";
      if (!ok) error = "--plays is yes or no, not \"" + value + "\"";
      o.plays = value == "yes";
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  if (o.id == 0) {
    error = "vk-friend needs --id";
    return std::nullopt;
  }
  if (o.firstName.empty() != o.lastName.empty()) {
    error = "vk-friend takes --first-name and --last-name together";
    return std::nullopt;
  }
  if (o.friendOf == o.id) {
    error = "a VK user cannot be a friend of themselves";
    return std::nullopt;
  }
  return o;
}

int addVkFriend(const VkFriendOptions& options, Log& log) {
  std::string error;
  std::string path = databasePath(options.db, error);
  std::unique_ptr<Database> db = path.empty() ? nullptr : Database::open(path, log, error);
  if (!db) {
    log.line("vandrel-server: " + error);
    return 1;
  }
  VkStore vk(*db);
  VkPlayers players(*db);
  if (!vk.ready() || !players.ready()) {
    log.line("vandrel-server: the VK tables could not be set up in " + path);
    return 1;
  }
  const std::string id = std::to_string(options.id);
  if (!options.firstName.empty()) {
    if (!vk.putUser({options.id, options.firstName, options.lastName})) return 1;
    log.line("vk user " + id + ": " + options.firstName + " " + options.lastName);
  } else if (!vk.user(options.id)) {
    log.line("vandrel-server: vk user " + id + " is new and needs --first-name and --last-name");
    return 1;
  }
  if (options.friendOf != 0) {
    if (!vk.addFriendship(options.id, options.friendOf)) {
      log.line("vandrel-server: vk user " + std::to_string(options.friendOf) + " does not exist");
      return 1;
    }
    log.line("vk friends: " + id + " and " + std::to_string(options.friendOf));
  }
  if (options.plays) {
    if (!players.recordLogin(options.id)) return 1;
    log.line("vk user " + id + " plays the game");
  }
  return 0;
}

}  // namespace vandrel::server
