/*
 * Keeps the banner settings, talks to the banner gateway and decides which new ad waits to be
 * shown. Construction fills in absent settings, settles unfinished bonus payments and then sends
 * the requests; their replies are checked as JSON and stored as raw text, which readers parse
 * again. An ad counts as new when its image is not yet in the caches folder, so the downloaded
 * files double as the record of ads already seen. Replies and downloads are bound to the module's
 * lifetime, and concurrent requests for one file share a single download.
 */
#include "social/banner_module.h"

#include "engine/engine.h"
#include "engine/fs/folders.h"
#include "engine/json/number_text.h"
#include "shell/game.h"
#include "shell/services/form_post.h"
#include "social/banner_identity.h"
#include "social/banner_interstitial.h"
#include "social/banner_lists.h"
#include "social/banner_window.h"
#include "social/bonus_payment.h"

namespace vandrel::social {

namespace {

// A stored number, 0 when absent or not a number.
long long storedNumber(const std::optional<std::string>& value) {
  if (!value) return 0;
  const auto n = engine::parseNumber(*value);
  // The bounds keep the cast to an integer defined: NaN fails both comparisons and gives 0, as
  // does 1e15 or more. A fraction is cut toward zero.
  return n && *n > -1e15 && *n < 1e15 ? static_cast<long long>(*n) : 0;
}

// Replies the ad list and the installed-apps list do not act on.
bool isEmptyReply(const engine::HttpReply& reply) {
  return !reply.ok() || reply.body.empty() || reply.body == "nil";
}

}  // namespace

BannerModule::BannerModule(Game& game)
    : game_(game),
      store_(BannerStore::open(game.platform().folders.documentsPath("banners.db"),
                               game.engine().console())) {
  const engine::SystemInfo& system = *game.platform().system;
  lang_ = bannerLanguage(system.uiLanguage());
  advId_ = bannerDeviceId(game.build().bannerKey, system);
  android_ = system.platformName() == "Android";

  // Written only where absent, so later runs keep their values. `first_run` has to be settled
  // before the ad list is asked for, because cacheAds reads it.
  if (!getSettingBanner("first_run")) setSettingBanner("first_run", "1");
  if (!getSettingBanner("app_id")) setSettingBanner("app_id", "");
  if (!getSettingBanner("show_banner")) setSettingBanner("show_banner", "0");
  // An ad picked in an earlier run is still waiting after a restart.
  immediate_ = storedNumber(getSettingBanner("show_banner"));
  // A bonus paid in a run that was killed before the store listed it is listed now.
  finishBonusPayments(*this);

  updateNewBanners();
  getUserInfo();
}

// Defined here, where BannerWindow is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
BannerModule::~BannerModule() = default;

void BannerModule::post(const FormFields& fields, engine::HttpCallback onReply,
                        engine::Owner owner, Resend resend) {
  engine::Owner module = lifetime_.owner();
  // The reply goes through only while the module and the caller's owner both live, so a callback
  // may use `this` as well as the caller's nodes.
  engine::Owner both([module, owner] { return module.alive() && owner.alive(); });
  formPost(*game_.platform().http, game_.build().serverAddress + kGatewayPath,
           FormAgent::Ostrakel, engine::formBody(fields), std::move(both),
           onReply ? std::move(onReply) : engine::HttpCallback(dummy), resend);
}

void BannerModule::updateNewBanners() {
  const std::string& appName = game_.build().appName;
  post({{"app_name", appName}, {"action", "sendUserInfo"}, {"adv_id", advId_}});
  post({{"action", "getAds"}, {"app_name", appName}},
       [this](const engine::HttpReply& reply) { cacheAds(reply); });
}

void BannerModule::getUserInfo() {
  post({{"action", "getUserInfo"}, {"action", "getUserInfo"}, {"adv_id", advId_}},
       [this](const engine::HttpReply& reply) { saveUserData(reply); });
}

void BannerModule::openLink(const std::string& link) {
  if (!game_.platform().urls->openUrl(link))
    game_.engine().console().line("banners: the link " + link + " could not be opened");
}

std::optional<std::string> BannerModule::cachePath(std::string_view name) const {
  if (!engine::isSafeFileName(name)) return std::nullopt;
  return game_.platform().folders.cachesPath(name);
}

void BannerModule::fetchToCaches(std::string_view folder, const std::string& name,
                                 std::function<void(bool)> done) {
  const auto path = cachePath(name);
  // A refused name returns without calling `done`, so a caller must not count on hearing back.
  if (!path) return;
  // The entry marks a download on its way. If two rows name "a.png", the first call starts the
  // download and the second only adds its callback; the key is the name alone, without the folder.
  auto [waiting, first] = fetching_.try_emplace(name);
  if (done) waiting->second.push_back(std::move(done));
  if (!first) return;
  const std::string url =
      game_.build().serverAddress + std::string(folder) + engine::percentEncode(name);
  game_.platform().http->download(
      url, *path, lifetime_.owner(), [this, name, path = *path](const engine::HttpReply& reply) {
        const bool saved = !reply.downloadedPath.empty();
        if (saved) {
          // Done before the callbacks run, since they may load the picture from this path at once.
          game_.engine().images().forget(path);
        } else {
          const std::string why = reply.networkError ? reply.error
                                                     : "status " + std::to_string(reply.status);
          game_.engine().console().line("banners: " + name + " could not be downloaded (" + why +
                                        ")");
        }
        // The entry is taken out before its callbacks run, so a callback that asks for the same
        // name again starts a new download instead of growing the list being walked. Failures
        // reach the callbacks too, as false.
        auto node = fetching_.extract(name);
        if (node.empty()) return;
        for (auto& fn : node.mapped()) fn(saved);
      });
}

bool BannerModule::checkAndUploadAdImage(const std::string& name) {
  const auto path = cachePath(name);
  if (!path) return false;
  if (engine::fileExists(*path)) return true;
  fetchToCaches(kAdImagesFolder, name);
  return false;
}

// A reply that is empty or not JSON returns before any setting changes, so `first_run` stays 1 and
// the next good list is still treated as the first.
void BannerModule::cacheAds(const engine::HttpReply& reply) {
  if (isEmptyReply(reply)) return;
  const auto list = readAdList(reply.body);
  if (!list) {
    game_.engine().console().line("banners: the ad list is not JSON; the stored one stays");
    return;
  }
  if (list->adsPastBound > 0)
    game_.engine().console().line("banners: " + std::to_string(list->adsPastBound) + " ads past the " +
                                  std::to_string(kMaxAds) + " the list may hold are left out");
  setSettingBanner("ads", reply.body);
  // Read before the loop and cleared after it: on the first run every image is missing, and
  // without this flag old ads would all pass for new.
  const bool firstRun = storedNumber(getSettingBanner("first_run")) == 1;
  long long newest = 0;
  for (const auto& ad : list->ads) {
    if (!ad) continue;
    const auto shown = adOnPlatform(*ad, android_, lang_);
    if (!shown) continue;
    // A name the caches folder cannot take has no image here, like an ad of another platform.
    if (!cachePath(shown->image)) {
      game_.engine().console().line("banners: ad " + std::to_string(ad->id) +
                                    " names an image that is not a plain file name; left out");
      continue;
    }
    // Asking also starts the download, so this call must stay ahead of the `firstRun` test for the
    // first run to fill the cache.
    if (checkAndUploadAdImage(shown->image)) continue;  // known: its image is cached
    // The highest new id wins. With uncached ads 4, 9 and 7 in that order, 4 is stored, 9 replaces
    // it and 7 is passed over. With no new ad the earlier choice stays.
    if (!firstRun && ad->id > newest) {
      newest = ad->id;
      immediate_ = ad->id;
      setSettingBanner("show_banner", std::to_string(ad->id));
    }
  }
  setSettingBanner("first_run", "0");
  setSettingBanner("app_id", list->appId);
}

void BannerModule::saveUserData(const engine::HttpReply& reply) {
  if (isEmptyReply(reply)) return;
  // Parsed only as a check; the window parses the stored text again when it builds its rows.
  if (!readInstalledApps(reply.body)) {
    game_.engine().console().line("banners: the installed-apps list is not JSON; the stored one stays");
    return;
  }
  setSettingBanner("banners_installed_apps", reply.body);
}

void BannerModule::showInterstitial() { showAdOverlay(*this); }

void BannerModule::showWindow(engine::Group& parent) {
  // Made at the first showing and then kept, so callbacks holding the window's `this` stay valid
  // after its nodes are removed.
  if (!window_) window_ = std::make_unique<BannerWindow>(*this);
  window_->show(parent);
}

void installBanners(Game& game) { game.setBanners(std::make_unique<BannerModule>(game)); }

}  // namespace vandrel::social
