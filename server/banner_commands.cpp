/*
 * Parses the operator's two banner commands and carries them out on the server's database. Both
 * parsers share one template that handles --db, --app and help, and pass it a lambda for the
 * options of their own. The resulting options are what addBannerAd and markBannerInstall take;
 * these open the database, build a catalogue over it and make one change, with 0 for success and 1
 * for failure.
 */
#include "server/banner_commands.h"

#include "server/banner_catalogue.h"
#include "server/database.h"
#include "server/form.h"
#include "server/game_server.h"
#include "server/log.h"

namespace vandrel::server {

namespace {

// The id is written only on success, so a refused value leaves the caller's default.
bool readApp(const std::string& text, std::int64_t& id, std::string& error) {
  auto number = wholeNumber(text);
  if (!number || *number < 1) {
    error = "an application id is a whole number from 1, not \"" + text + "\"";
    return false;
  }
  id = *number;
  return true;
}

bool readSwitch(const std::string& name, const std::string& text, bool& flag, std::string& error) {
  if (text != "0" && text != "1") {
    error = name + " is 0 or 1, not \"" + text + "\"";
    return false;
  }
  flag = text == "1";
  return true;
}

// Both commands: --db, --app (required), and the command's own options through own, which
// gives nothing for an option it does not know, else whether its value was good.
template <class Options, class Own>
std::optional<Command> parse(const std::vector<std::string>& args, std::string& error, Own own) {
  Options o;
  bool haveApp = false;
  // Starts at 1 because args[0] is the command's own name.
  const OptionWalk walk = walkOptions(args, 1, error, [&](const std::string& name, const std::string& value) {
    if (name == "--db") {
      o.db = value;
      return true;
    }
    // haveApp takes the result as well, so only a good id counts as given.
    if (name == "--app") return haveApp = readApp(value, o.app, error);
    // The condition asks whether own knew the option, not whether the value was good: for "--ios
    // 2" it holds a false, which is returned with the error readSwitch wrote, while an empty
    // optional falls through to the unknown option.
    if (const std::optional<bool> ok = own(o, name, value)) return *ok;
    error = "unknown option " + name;
    return false;
  });
  // Comes before the --app check, so that help can be asked for without it.
  if (walk == OptionWalk::Help) return HelpRequest{};
  if (walk == OptionWalk::Failed) return std::nullopt;
  if (!haveApp) {
    error = args[0] + " needs --app";
    return std::nullopt;
  }
  return o;
}

}  // namespace

std::optional<Command> parseBannerAd(const std::vector<std::string>& args, std::string& error) {
  return parse<BannerAdOptions>(
      args, error,
      [&](BannerAdOptions& o, const std::string& name, const std::string& value) -> std::optional<bool> {
        if (name == "--android") return readSwitch(name, value, o.android, error);
        if (name == "--ios") return readSwitch(name, value, o.ios, error);
        return std::nullopt;
      });
}

std::optional<Command> parseBannerInstall(const std::vector<std::string>& args, std::string& error) {
  return parse<BannerInstallOptions>(
      args, error,
      [](BannerInstallOptions& o, const std::string& name, const std::string& value) -> std::optional<bool> {
        if (name != "--device") return std::nullopt;
        o.device = value;
        return true;
      });
}

int addBannerAd(const BannerAdOptions& options, Log& log) {
  std::string path;
  std::unique_ptr<Database> db = openOperatorDatabase(options.db, log, path);
  if (!db) return 1;
  // The catalogue keeps a reference to *db, so db is declared earlier and outlives it.
  BannerCatalogue catalogue(*db);
  // addAd is tried only on a ready catalogue; both kinds of failure end as an empty id and share
  // the message below.
  auto id = catalogue.ready() ? catalogue.addAd(options.app, options.android, options.ios)
                              : std::nullopt;
  if (!id) {
    log.line("vandrel-server: no ad added: application " + std::to_string(options.app) +
             " is not listed, or " + path + " failed");
    return 1;
  }
  log.line("added ad " + std::to_string(*id) + " for application " + std::to_string(options.app) +
           (options.android ? ", Android" : "") + (options.ios ? ", iOS and desktop" : ""));
  return 0;
}

int markBannerInstall(const BannerInstallOptions& options, Log& log) {
  std::string path;
  std::unique_ptr<Database> db = openOperatorDatabase(options.db, log, path);
  if (!db) return 1;
  BannerCatalogue catalogue(*db);
  if (!catalogue.ready()) return 1;
  std::string device = options.device;
  // An empty device stands for the one that said hello last, so some device must already be
  // recorded in this database.
  if (device.empty()) {
    auto last = catalogue.lastDevice();
    if (!last) {
      log.line("vandrel-server: no device has said hello yet; start the game once, or give --device");
      return 1;
    }
    device = *last;
  }
  if (!catalogue.markInstalled(device, options.app)) {
    log.line("vandrel-server: application " + std::to_string(options.app) + " is not listed");
    return 1;
  }
  log.line("application " + std::to_string(options.app) + " marked installed on device " + device +
           ", its bonus not yet given");
  return 0;
}

}  // namespace vandrel::server
