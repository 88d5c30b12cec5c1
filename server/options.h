#pragma once
// The command line: the server itself, or the operator's credit command against its database.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/credit_store.h"

namespace vandrel::server {

struct ServerOptions {
  int httpPort = 8411;  // the game's default server address
  int relayPort = 1337;
  std::string bind = "127.0.0.1";
  std::string db;                // empty: server.db in the user's data folder
  std::string platform = "Linux";  // the players' platform, for the delivery digest
};

struct CreditOptions {
  std::string db;
  std::string username;
  Credit credit;
};

struct HelpRequest {};

using Command = std::variant<ServerOptions, CreditOptions, HelpRequest>;

// The command, or nothing with the reason in error.
std::optional<Command> parseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string usageText();

// The database path an option names, defaulting to the user's data folder (created).
std::string databasePath(const std::string& option, std::string& error);

}  // namespace vandrel::server
