/*
 * Turns the arguments into one command or an error in words. The first word picks the form: three
 * commands go to parsers of their own, while credit and the plain server share one walk whose
 * callback accepts only the options of the form at hand. walkOptions pairs names with values and
 * spots a call for help; the callback stores each value or sets error. An option given twice keeps
 * its last value.
 */
#include "server/options.h"

#include "core/build_settings.h"
#include "engine/fs/folders.h"
#include "server/banner_commands.h"
#include "server/form.h"
#include "server/vk_friend_command.h"

namespace vandrel::server {

namespace {
// Credits are small game amounts; anything larger is a typing slip.
constexpr std::int64_t kMaxCredit = 1'000'000'000;
// An exhibition of more than a year is a typing slip too.
constexpr std::int64_t kMaxExhibitionSeconds = 366LL * 86400;

bool readPort(const std::string& text, int& port, std::string& error) {
  auto number = wholeNumber(text);
  if (!number || *number < 0 || *number > 65535) {
    error = "a port is a whole number from 0 to 65535, not \"" + text + "\"";
    return false;
  }
  port = static_cast<int>(*number);
  return true;
}

// The bound holds on both sides of zero, so -500 is a valid credit.
bool readCredit(const std::string& text, std::int64_t& amount, std::string& error) {
  auto number = wholeNumber(text);
  if (!number || *number > kMaxCredit || *number < -kMaxCredit) {
    error = "a credit is a whole number of at most " + std::to_string(kMaxCredit) + ", not \"" +
            text + "\"";
    return false;
  }
  amount = *number;
  return true;
}

// Gives two answers: the return value says whether the name is a VK option at all, ok whether its
// value was good. The caller's chain of branches thus stops at a known name even when the value is
// bad, and the error is about the value, not an unknown option.
bool readVkOption(const std::string& name, const std::string& value, VkStandInOptions& vk,
                  bool& ok, std::string& error) {
  if (name == "--vk-sign-in") {
    ok = value == "allow" || value == "refuse";
    if (!ok) error = "--vk-sign-in is allow or refuse, not \"" + value + "\"";
    vk.refuseSignIn = value == "refuse";
  } else if (name == "--vk-player") {
    ok = readVkId(value, vk.player, error);
  } else if (name == "--vk-token-lifetime") {
    auto seconds = wholeNumber(value);
    ok = seconds && *seconds >= 0 && *seconds <= kMaxCredit;
    if (!ok) error = "--vk-token-lifetime is a whole number of seconds, not \"" + value + "\"";
    if (ok) vk.tokenLifetime = *seconds;
  } else {
    return false;
  }
  return true;
}

bool readExhibitionSeconds(const std::string& text, std::int64_t& seconds, std::string& error) {
  auto number = wholeNumber(text);
  // From 1 to 366 * 86400 = 31622400; zero is refused, unlike for a port.
  if (!number || *number < 1 || *number > kMaxExhibitionSeconds) {
    error = "an exhibition lasts a whole number of seconds from 1 to " + std::to_string(kMaxExhibitionSeconds) +
            ", not \"" + text + "\"";
    return false;
  }
  seconds = *number;
  return true;
}
}  // namespace

// Takes the arguments in pairs from first on and stops at the first one refused; take has to set
// error when it returns false. Help counts only where a name is due: in "--db --help" the second
// word is the database's path.
OptionWalk walkOptions(const std::vector<std::string>& args, std::size_t first, std::string& error,
                       const std::function<bool(const std::string& name, const std::string& value)>& take) {
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") return OptionWalk::Help;
    // The last word has no partner: --db there needs a value, while a stray word is an unknown
    // argument. A stray word earlier on is paired with the next one and left to take to refuse.
    if (i + 1 >= args.size()) {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
      return OptionWalk::Failed;
    }
    if (!take(name, args[++i])) return OptionWalk::Failed;
  }
  return OptionWalk::Done;
}

std::optional<Command> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  if (!args.empty() && args[0] == "vk-friend") return parseVkFriend(args, error);
  if (!args.empty() && args[0] == "banner-ad") return parseBannerAd(args, error);
  if (!args.empty() && args[0] == "banner-install") return parseBannerInstall(args, error);
  bool credit = !args.empty() && args[0] == "credit";
  ServerOptions server;
  CreditOptions operatorCredit;
  bool haveUsername = false;
  const OptionWalk walk = walkOptions(args, credit ? 1 : 0, error, [&](const std::string& name, const std::string& value) {
    bool ok = true;
    if (name == "--db") {
      // Both forms accept --db, so both structs get it, though only one of them is returned.
      server.db = operatorCredit.db = value;
    } else if (!credit && name == "--http-port") {
      ok = readPort(value, server.httpPort, error);
    } else if (!credit && name == "--relay-port") {
      ok = readPort(value, server.relayPort, error);
    } else if (!credit && name == "--bind") {
      server.bind = value;
    } else if (!credit && name == "--platform") {
      server.platform = value;
    } else if (!credit && readVkOption(name, value, server.vk, ok, error)) {
    } else if (!credit && name == "--exhibition-seconds") {
      ok = readExhibitionSeconds(value, server.exhibitionSeconds, error);
    } else if (credit && name == "--username") {
      operatorCredit.username = value;
      haveUsername = true;
    } else if (credit && name == "--energy") {
      ok = readCredit(value, operatorCredit.credit.energy, error);
    } else if (credit && name == "--coins") {
      ok = readCredit(value, operatorCredit.credit.coins, error);
    } else if (credit && name == "--reputation") {
      ok = readCredit(value, operatorCredit.credit.reputation, error);
    } else {
      error = "unknown option " + name;
      return false;
    }
    return ok;
  });
  // Whichever comes first ends the walk: --help before a bad port gives the help, after it the
  // error.
  if (walk == OptionWalk::Help) return HelpRequest{};
  if (walk == OptionWalk::Failed) return std::nullopt;
  if (!credit) return server;
  // Checked once the walk is over, as the options come in any order; an empty name counts as
  // missing.
  if (!haveUsername || operatorCredit.username.empty()) {
    error = "credit needs --username";
    return std::nullopt;
  }
  return operatorCredit;
}

std::string usageText() {
  return "usage: vandrel-server [--http-port N] [--relay-port N] [--bind ADDRESS] [--db FILE]"
         " [--platform NAME]\n"
         "                     [--vk-sign-in allow|refuse] [--vk-player ID] [--vk-token-lifetime S]\n"
         "                     [--exhibition-seconds N]\n"
         "       vandrel-server credit --username NAME [--energy N] [--coins N] [--reputation N]"
         " [--db FILE]\n"
         "       vandrel-server vk-friend --id ID [--first-name NAME --last-name NAME]"
         " [--friend-of ID] [--plays yes|no] [--db FILE]\n"
         "       vandrel-server banner-ad --app ID [--android 0|1] [--ios 0|1] [--db FILE]\n"
         "       vandrel-server banner-install --app ID [--device ADV_ID] [--db FILE]\n"
         "A port of 0 takes a free port; --db :memory: keeps nothing.\n";
}

// A path given is used as it stands, and no folder is made for it. Otherwise the file goes into
// the documents folder, which has to be there before the database is opened. An empty result means
// failure, with the reason in error.
std::string databasePath(const std::string& option, std::string& error) {
  if (!option.empty()) return option;
  engine::Folders folders = engine::Folders::forApp(BuildSettings().dataFolderName);
  if (!folders.create()) {
    error = "cannot create the data folder " + folders.documents;
    return {};
  }
  return folders.documentsPath("server.db");
}

}  // namespace vandrel::server
