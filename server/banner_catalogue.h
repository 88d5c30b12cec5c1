#pragma once
// What the stand-in banner gateway knows: the applications it promotes (this game among
// them), the ads for them, the devices that have said hello, which applications each device
// has installed with whether its bonus was given, and the reports the game posts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::server {

class Database;

struct BannerApp {
  std::int64_t id = 0;
  std::string name;  // the `app_name` the application sends
  std::string titleRu, titleEn;
  std::string text;  // the free-coins window's line, in Russian like the window
  std::int64_t bonus = 0;
  std::string slug;  // its store pages are made from it

  std::string androidLink() const;
  std::string iosLink() const;      // the tablet page
  std::string iosLinkWide() const;  // every other screen
};

struct BannerAd {
  std::int64_t id = 0;
  std::int64_t app = 0;  // the advertised application
  bool android = true;
  bool ios = true;
};

struct InstalledApp {
  std::int64_t app = 0;
  bool bonusGiven = false;
};

struct BannerReport {
  std::string action, app, toApp, advId, path;
};

class BannerCatalogue {
 public:
  // Creates the tables and, in a database without applications, the three stand-in
  // applications and an ad for each of the two that are not this game.
  explicit BannerCatalogue(Database& db);
  bool ready() const { return ready_; }

  std::vector<BannerApp> apps();
  std::optional<BannerApp> app(std::int64_t id);
  std::optional<BannerApp> appNamed(std::string_view name);
  std::vector<BannerAd> ads();
  std::optional<BannerAd> ad(std::int64_t id);
  // The new ad's id; nothing when the application is unknown or the database fails.
  std::optional<std::int64_t> addAd(std::int64_t app, bool android, bool ios);

  bool sawDevice(std::string_view advId);
  // The device that said hello last, if any.
  std::optional<std::string> lastDevice();
  std::vector<InstalledApp> installed(std::string_view advId);
  // Installed, with the bonus still to give; false when the application is unknown.
  bool markInstalled(std::string_view advId, std::int64_t app);
  bool markBonusGiven(std::string_view advId, std::int64_t app);
  bool report(const BannerReport& r);
  std::vector<BannerReport> reports();

 private:
  bool seed();
  Database& db_;
  bool ready_;
};

}  // namespace vandrel::server
