#pragma once
// "/banner/get_banners.php": the stand-in banner gateway. The game says hello (sendUserInfo),
// asks for the ads (getAds), for the applications its device has installed (getUserInfo) and
// for the free-coins window's list (get_banners), and reports ads shown and tapped, rows
// tapped and bonuses paid. The ad pictures and the icons are handed out as files.
#include <map>
#include <mutex>
#include <string>

#include "server/gateway.h"

namespace vandrel::server {

class BannerCatalogue;

class BannerGateway : public Gateway {
 public:
  static constexpr const char* kAdsFolder = "/static/ads/";
  static constexpr const char* kIconsFolder = "/static/banners/";

  explicit BannerGateway(BannerCatalogue& catalogue) : catalogue_(catalogue) {}
  std::string_view path() const override { return "/banner/get_banners.php"; }
  GatewayReply handle(const Form& form) override;

  // "ad-<id>-<android|ios>-<ru|en>.png" of a listed ad, and "app-<id>.png" of a listed
  // application; anything else is not found.
  GatewayReply adPicture(std::string_view name);
  GatewayReply appIcon(std::string_view name);

  // The names the ad list gives for an ad.
  static std::string adPictureName(std::int64_t ad, bool android, bool ru);
  static std::string appIconName(std::int64_t app);

 private:
  GatewayReply sendUserInfo(const Form& form);
  GatewayReply getAds(const Form& form);
  GatewayReply getUserInfo(const Form& form);
  GatewayReply getBanners(const Form& form);
  GatewayReply report(const Form& form, std::string_view action);
  GatewayReply bonusReceived(const Form& form);
  // Drawn once per name and kept.
  GatewayReply cached(const std::string& name, const std::function<std::string()>& draw);

  BannerCatalogue& catalogue_;
  std::mutex picturesLock_;
  std::map<std::string, std::string> pictures_;
};

// "/ostrakel/ping.txt", the reachability file: "pong". The free-coins window asks for its
// list only after this answer.
class ReachabilityPage : public PageGateway {
 public:
  std::string_view path() const override { return "/ostrakel/ping.txt"; }
  GatewayReply handle(const Form&, std::string_view) override { return GatewayReply::text("pong"); }
};

}  // namespace vandrel::server
