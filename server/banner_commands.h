#pragma once
// The operator's banner commands: banner-ad adds an ad for a listed application, and
// banner-install marks an application installed on a device with its bonus still owed, in the
// server's database, so that a person can see a new ad picked and a bonus paid.
#include <optional>
#include <string>
#include <vector>

#include "server/options.h"

namespace vandrel::server {

class Log;

// args begins with "banner-ad" or "banner-install"; nothing with the reason in error.
std::optional<Command> parseBannerAd(const std::vector<std::string>& args, std::string& error);
std::optional<Command> parseBannerInstall(const std::vector<std::string>& args, std::string& error);
// Each returns the exit status.
int addBannerAd(const BannerAdOptions& options, Log& log);
int markBannerInstall(const BannerInstallOptions& options, Log& log);

}  // namespace vandrel::server
