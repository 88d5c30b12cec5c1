/*
 * Handles the operator's vk-friend command in two stages: parseVkFriend() turns the arguments into
 * checked options without opening the database, and addVkFriend() applies them to the user and
 * player stores. Both ids pass through readVkId(), which refuses anything below 1, so a 0 in the
 * options means the option was not given. addVkFriend() stops at the first step that fails and
 * returns 1, or 0 when all went through.
 */
#include "server/vk_friend_command.h"

#include "server/database.h"
#include "server/game_server.h"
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
  // Starts at 1, past the command's own name. The callback fills in error before it returns false,
  // and the walk then ends as Failed.
  const OptionWalk walk = walkOptions(args, 1, error, [&](const std::string& name, const std::string& value) {
    if (name == "--db") {
      o.db = value;
    } else if (name == "--id") {
      return readVkId(value, o.id, error);
    } else if (name == "--friend-of") {
      return readVkId(value, o.friendOf, error);
    } else if (name == "--first-name") {
      o.firstName = value;
    } else if (name == "--last-name") {
      o.lastName = value;
    } else if (name == "--plays") {
      // A value that is neither word leaves plays false, but the options are dropped with the
      // error anyway.
      o.plays = value == "yes";
      if (value != "yes" && value != "no") {
        error = "--plays is yes or no, not \"" + value + "\"";
        return false;
      }
    } else {
      error = "unknown option " + name;
      return false;
    }
    return true;
  });
  if (walk == OptionWalk::Help) return HelpRequest{};
  if (walk == OptionWalk::Failed) return std::nullopt;
  if (o.id == 0) {
    error = "vk-friend needs --id";
    return std::nullopt;
  }
  // An empty value counts as a name not given, so this catches one name without the other.
  if (o.firstName.empty() != o.lastName.empty()) {
    error = "vk-friend takes --first-name and --last-name together";
    return std::nullopt;
  }
  // Has to follow the --id check: with both options left out, 0 would equal 0 and give the wrong
  // reason.
  if (o.friendOf == o.id) {
    error = "a VK user cannot be a friend of themselves";
    return std::nullopt;
  }
  return o;
}

int addVkFriend(const VkFriendOptions& options, Log& log) {
  std::string path;
  std::unique_ptr<Database> db = openOperatorDatabase(options.db, log, path);
  if (!db) return 1;
  VkStore vk(*db);
  VkPlayers players(*db);
  if (!vk.ready() || !players.ready()) {
    log.line("vandrel-server: the VK tables could not be set up in " + path);
    return 1;
  }
  const std::string id = std::to_string(options.id);
  // With names the user is added or renamed; without them the user must exist already.
  if (!options.firstName.empty()) {
    if (!vk.putUser({options.id, options.firstName, options.lastName})) return 1;
    log.line("vk user " + id + ": " + options.firstName + " " + options.lastName);
  } else if (!vk.user(options.id)) {
    log.line("vandrel-server: vk user " + id + " is new and needs --first-name and --last-name");
    return 1;
  }
  if (options.friendOf != 0) {
    // The user itself is known to exist by now, so a refusal is reported as the other one missing.
    if (!vk.addFriendship(options.id, options.friendOf)) {
      log.line("vandrel-server: vk user " + std::to_string(options.friendOf) + " does not exist");
      return 1;
    }
    log.line("vk friends: " + id + " and " + std::to_string(options.friendOf));
  }
  if (options.plays) {
    // Playing is marked by recording a login for the user.
    if (!players.recordLogin(options.id)) return 1;
    log.line("vk user " + id + " plays the game");
  }
  return 0;
}

}  // namespace vandrel::server
