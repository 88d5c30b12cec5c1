#pragma once
// The operator's vk-friend command: adds a user to the social-network stand-in (or renames
// one), a friendship, and marks a user as playing the game, in the server's database.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/options.h"

namespace vandrel::server {

class Log;

// args begins with "vk-friend"; nothing with the reason in error.
std::optional<Command> parseVkFriend(const std::vector<std::string>& args, std::string& error);
// Returns the exit status.
int addVkFriend(const VkFriendOptions& options, Log& log);

// A VK id given on the command line: a whole number above 0.
bool readVkId(const std::string& text, std::int64_t& id, std::string& error);

}  // namespace vandrel::server
