#pragma once
// Module `banners`: promotes other applications through a full-screen interstitial ad that
// the world map shows now and then, and a free-coins window that pays coins for installing
// listed applications. This is its base: the banner store, the module's own language and
// device id, the banner gateway, the three requests sent at load, and the ad list rule that
// caches the ad images and picks a new ad to show at once.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/owner.h"
#include "engine/net/http_client.h"
#include "shell/services/form_post.h"
#include "shell/services/banners.h"
#include "social/banner_store.h"

namespace vandrel {
class Game;
}

namespace vandrel::social {

class BannerWindow;

using FormFields = std::vector<std::pair<std::string, std::string>>;

class BannerModule final : public Banners {
 public:
  static constexpr const char* kGatewayPath = "/banner/get_banners.php";
  static constexpr const char* kAdImagesFolder = "/static/ads/";

  // Loading the module: opens the store, works out `langInt` and the banner device id,
  // writes the first values where absent and sends the three requests, whose replies come
  // in any order. game must outlive the module.
  explicit BannerModule(Game& game);
  ~BannerModule() override;

  long long immediateShowBanner() const override { return immediate_; }
  void setImmediateShowBanner(long long id) { immediate_ = id; }
  void showWindow(engine::Group& parent) override;

  // Posts `sendUserInfo`, then `getAds` (its reply goes to cacheAds).
  void updateNewBanners();
  // Posts `getUserInfo` (its reply goes to saveUserData).
  void getUserInfo();
  // True when the image is in the caches folder; otherwise starts its download and gives
  // false. A name that is not a plain file name is never fetched nor written.
  bool checkAndUploadAdImage(const std::string& name);
  void cacheAds(const engine::HttpReply& reply);
  void saveUserData(const engine::HttpReply& reply);

  std::optional<std::string> getSettingBanner(std::string_view name) {
    return store_.getSettingBanner(name);
  }
  void setSettingBanner(std::string_view name, std::string_view value) {
    store_.setSettingBanner(name, value);
  }

  // What the interstitial and the window share.
  Game& game() { return game_; }
  const std::string& langInt() const { return lang_; }
  const std::string& advId() const { return advId_; }
  bool onAndroid() const { return android_; }
  // A form post to the banner gateway with the fields in order; replies after the module
  // or owner has gone are dropped.
  void post(const FormFields& fields, engine::HttpCallback onReply = {},
            engine::Owner owner = {}, Resend resend = Resend::Allowed);
  // Opens a link from the server in the system (the store page or the browser); a link the
  // system refuses gets one console line.
  void openLink(const std::string& link);
  // The path in the caches folder for a name from the server; nothing for a name with a
  // folder separator, "..", or nothing at all.
  std::optional<std::string> cachePath(std::string_view name) const;
  // Fetches folder + name from the game server into the caches folder under the name, once
  // however often it is asked while on its way; done(true) once the file is there. Nothing
  // for a name that cachePath refuses. Callers check their own screens in done.
  void fetchToCaches(std::string_view folder, const std::string& name,
                     std::function<void(bool)> done = {});

 protected:
  void showInterstitial() override;

 private:
  Game& game_;
  BannerStore store_;
  std::string lang_;
  std::string advId_;
  bool android_ = false;
  long long immediate_ = 0;
  std::unique_ptr<BannerWindow> window_;
  std::map<std::string, std::vector<std::function<void(bool)>>> fetching_;
  engine::Lifetime lifetime_;
};

// Loads the module and installs it on the game; the start-up's step for it.
void installBanners(Game& game);

}  // namespace vandrel::social
