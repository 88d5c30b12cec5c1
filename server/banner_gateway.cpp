/*
 * Answers the game's form requests to the banner gateway and draws its pictures. handle picks a
 * method by the action field; that method checks the fields through small helpers, which fill in a
 * refusal on failure, then reads or changes the catalogue and replies with JSON or a plain "1".
 * The JSON lists carry picture names made by adPictureName and appIconName, and adPicture and
 * appIcon take such names apart again, so both sides must change together. Drawn pictures are kept
 * in memory under a lock of their own.
 */
#include "server/banner_gateway.h"

#include <optional>

#include "engine/json/json.h"
#include "server/banner_art.h"
#include "server/banner_catalogue.h"
#include "server/form.h"

namespace vandrel::server {

namespace {

// The refusals below spell out 128 and 2048 in their text, so a changed limit needs its message
// changed too.
constexpr std::size_t kMaxDeviceId = 128;
constexpr std::size_t kMaxLink = 2048;
constexpr std::size_t kMaxSystem = 64;
// Ad pictures: 1024 pixels wide on Android, twice that on the other platforms.
constexpr int kAndroidAdWidth = 1024, kAndroidAdHeight = 640;
constexpr int kIconSize = 180;

// A device id is printable ASCII without blanks.
std::optional<std::string> deviceOf(const Form& form, GatewayReply& refusal) {
  auto id = form.get("adv_id");
  bool ok = id && !id->empty() && id->size() <= kMaxDeviceId;
  // Bytes from 0x80 up fail whether char is signed or not: as signed they are negative and so
  // below the blank, as unsigned they are above 0x7f.
  if (ok)
    for (char c : *id) ok = ok && c > ' ' && c < 0x7f;
  if (!ok) {
    refusal = GatewayReply::badRequest("adv_id must be up to 128 printable characters");
    return std::nullopt;
  }
  return std::string(*id);
}

std::optional<std::int64_t> numberOf(const Form& form, const char* field, GatewayReply& refusal) {
  auto text = form.get(field);
  auto n = text ? wholeNumber(*text) : std::nullopt;
  if (!n) refusal = GatewayReply::badRequest(std::string(field) + " must be a whole number");
  return n;
}

// The application that sends the request, found by app_name. The refusal is set only when nothing
// is returned, as in the helpers above.
std::optional<BannerApp> asker(BannerCatalogue& catalogue, const Form& form, GatewayReply& refusal) {
  auto name = form.get("app_name");
  auto app = name ? catalogue.appNamed(*name) : std::nullopt;
  if (!app) refusal = GatewayReply::badRequest("unknown app_name");
  return app;
}

// "<prefix><number><rest>" with a whole number of digits only; nothing otherwise.
std::optional<std::int64_t> numberBetween(std::string_view name, std::string_view prefix,
                                          std::string_view rest) {
  // Requiring a name longer than both ends together leaves at least one character for the number
  // and keeps the subtraction below from wrapping round.
  if (name.size() <= prefix.size() + rest.size() || name.substr(0, prefix.size()) != prefix)
    return std::nullopt;
  // With prefix "app-" and rest ".png", "app-3.png" has 9 characters and leaves 9 - 4 - 4 = 1
  // digit, the 3. The limit of twelve digits keeps the number well within 64 bits.
  std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - rest.size());
  if (name.substr(name.size() - rest.size()) != rest || digits.empty() || digits.size() > 12)
    return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  return wholeNumber(digits);
}

}  // namespace

std::string BannerGateway::adPictureName(std::int64_t ad, bool android, bool ru) {
  return "ad-" + std::to_string(ad) + (android ? "-android-" : "-ios-") + (ru ? "ru" : "en") + ".png";
}

std::string BannerGateway::appIconName(std::int64_t app) { return "app-" + std::to_string(app) + ".png"; }

GatewayReply BannerGateway::handle(const Form& form) {
  auto action = form.get("action");
  if (!action) return GatewayReply::badRequest("no action");
  if (*action == "sendUserInfo") return sendUserInfo(form);
  if (*action == "getAds") return getAds(form);
  if (*action == "getUserInfo") return getUserInfo(form);
  if (*action == "get_banners") return getBanners(form);
  if (*action == "save_show_ad" || *action == "redirect_save_ads" || *action == "redirect_save")
    return report(form, *action);
  if (*action == "bonus_received") return bonusReceived(form);
  return GatewayReply::badRequest("unknown action");
}

GatewayReply BannerGateway::sendUserInfo(const Form& form) {
  GatewayReply refusal;
  if (!asker(catalogue_, form, refusal)) return refusal;
  auto device = deviceOf(form, refusal);
  if (!device) return refusal;
  if (!catalogue_.sawDevice(*device)) return GatewayReply::serverError();
  return GatewayReply::text("1");
}

GatewayReply BannerGateway::getAds(const Form& form) {
  GatewayReply refusal;
  auto app = asker(catalogue_, form, refusal);
  if (!app) return refusal;
  engine::OrderedJson ads = engine::OrderedJson::array();
  // ads() returns a finished vector, so its database lock is released before app() takes the lock
  // again. With the seeded data application 1 gets both ads, application 2 only the one for
  // application 3.
  for (const BannerAd& ad : catalogue_.ads()) {
    if (ad.app == app->id) continue;  // no application is offered itself
    auto advertised = catalogue_.app(ad.app);
    if (!advertised) continue;
    engine::OrderedJson r;
    r["id"] = ad.id;
    r["android"] = ad.android ? 1 : 0;
    r["ios"] = ad.ios ? 1 : 0;
    r["android_image_ru"] = adPictureName(ad.id, true, true);
    r["android_image_en"] = adPictureName(ad.id, true, false);
    r["ios_image_ru"] = adPictureName(ad.id, false, true);
    r["ios_image_en"] = adPictureName(ad.id, false, false);
    r["android_link"] = advertised->androidLink();
    r["ios_link"] = advertised->iosLink();
    r["ios_link_wide"] = advertised->iosLinkWide();
    r["old_app_id"] = advertised->id;
    ads.push_back(std::move(r));
  }
  engine::OrderedJson list;
  // Counted before the move below takes the contents of ads.
  list["cnt"] = ads.size();
  list["app_id"] = app->id;
  list["ads"] = std::move(ads);
  return GatewayReply::json(engine::dumpJson(list));
}

GatewayReply BannerGateway::getUserInfo(const Form& form) {
  GatewayReply refusal;
  auto device = deviceOf(form, refusal);
  if (!device) return refusal;
  engine::OrderedJson list = engine::OrderedJson::array();
  // A device without installs, known or not, gets an empty array.
  for (const InstalledApp& a : catalogue_.installed(*device))
    list.push_back(engine::OrderedJson{{"app", a.app}, {"bonus_given", a.bonusGiven ? 1 : 0}});
  return GatewayReply::json(engine::dumpJson(list));
}

GatewayReply BannerGateway::getBanners(const Form& form) {
  GatewayReply refusal;
  auto app = asker(catalogue_, form, refusal);
  if (!app) return refusal;
  auto system = form.get("system");
  if (!system || system->size() > kMaxSystem) return GatewayReply::badRequest("system is required");
  // An object with the keys "1", "2", "3" rather than an array; unlike in getAds, the asking
  // application is listed too.
  engine::OrderedJson rows = engine::OrderedJson::object();
  int n = 0;
  for (const BannerApp& a : catalogue_.apps()) {
    engine::OrderedJson r;
    r["app_id"] = a.id;
    r["bonus"] = a.bonus;
    r["android_link"] = a.androidLink();
    r["ios_link"] = a.iosLink();
    r["ios_link_wide"] = a.iosLinkWide();
    r["title"] = a.titleRu;
    r["text"] = a.text;
    r["image"] = appIconName(a.id);
    r["active"] = 1;
    rows[std::to_string(++n)] = std::move(r);
  }
  engine::OrderedJson list;
  list["qnt"] = n;
  list["your_app_id"] = app->id;
  list["banners"] = std::move(rows);
  return GatewayReply::json(engine::dumpJson(list));
}

GatewayReply BannerGateway::report(const Form& form, std::string_view action) {
  GatewayReply refusal;
  BannerReport r;
  r.action = std::string(action);
  // `app` is this game's id at the gateway, empty until the game has had a list.
  auto app = form.get("app");
  if (!app || (!app->empty() && !wholeNumber(*app)))
    return GatewayReply::badRequest("app must be empty or a whole number");
  r.app = std::string(*app);
  auto to = numberOf(form, "to_app", refusal);
  if (!to) return refusal;
  r.toApp = std::to_string(*to);
  // A shown ad needs neither device nor link, and both stay empty in its report; the two redirect
  // actions need both.
  if (action != "save_show_ad") {
    auto device = deviceOf(form, refusal);
    if (!device) return refusal;
    auto link = form.get("path");
    if (!link || link->empty() || link->size() > kMaxLink)
      return GatewayReply::badRequest("path must be a link of up to 2048 characters");
    r.advId = *device;
    r.path = std::string(*link);
  }
  if (!catalogue_.report(r)) return GatewayReply::serverError();
  return GatewayReply::text("1");
}

GatewayReply BannerGateway::bonusReceived(const Form& form) {
  GatewayReply refusal;
  auto app = numberOf(form, "app", refusal);
  if (!app) return refusal;
  auto device = deviceOf(form, refusal);
  if (!device) return refusal;
  // The mark comes first, so a failed update leaves no report behind. Sending the request again
  // sets the same mark and adds another report.
  if (!catalogue_.markBonusGiven(*device, *app) ||
      !catalogue_.report({"bonus_received", std::to_string(*app), "", *device, ""}))
    return GatewayReply::serverError();
  return GatewayReply::text("1");
}

GatewayReply BannerGateway::cached(const std::string& name, const std::function<std::string()>& draw) {
  // Held while drawing too, so two requests for one new name draw it once; the price is that
  // requests for other pictures wait meanwhile.
  std::lock_guard lock(picturesLock_);
  auto found = pictures_.find(name);
  if (found == pictures_.end()) {
    std::string png = draw();
    // A failed drawing is not kept, so the next request tries again.
    if (png.empty()) return GatewayReply::serverError();
    found = pictures_.emplace(name, std::move(png)).first;
  }
  return GatewayReply::png(found->second);
}

GatewayReply BannerGateway::adPicture(std::string_view name) {
  std::optional<std::int64_t> id;
  bool android = false, ru = false;
  for (bool a : {true, false})
    for (bool r : {true, false})
      if (!id) {
        // Dropping the first four characters of "ad-0-android-ru.png" leaves "-android-ru.png",
        // the ending to look for. Once id is set the other combinations are skipped, so android
        // and ru keep the values that matched.
        id = numberBetween(name, "ad-", adPictureName(0, a, r).substr(4));
        android = a, ru = r;
      }
  // Looked up on each request, even for a picture already kept, so an ad that is not listed is not
  // found.
  auto ad = id ? catalogue_.ad(*id) : std::nullopt;
  auto app = ad ? catalogue_.app(ad->app) : std::nullopt;
  if (!app) return GatewayReply::notFound();
  const std::string key(name);
  // The lambda runs, if at all, before cached returns, so the locals it captures by reference are
  // still there.
  return cached(key, [&] {
    AdArt art;
    art.adId = ad->id;
    art.appId = app->id;
    art.title = ru ? app->titleRu : app->titleEn;
    art.tagline = ru ? "Новая игра от создателей Вандрела" : "A new game from the makers of Vandrel";
    art.corner = (ru ? "РЕКЛАМА " : "AD ") + std::to_string(ad->id) + (android ? " · ANDROID" : " · IOS");
    art.width = android ? kAndroidAdWidth : 2 * kAndroidAdWidth;
    art.height = android ? kAndroidAdHeight : 2 * kAndroidAdHeight;
    return drawAdPicture(art);
  });
}

GatewayReply BannerGateway::appIcon(std::string_view name) {
  auto id = numberBetween(name, "app-", ".png");
  auto app = id ? catalogue_.app(*id) : std::nullopt;
  if (!app) return GatewayReply::notFound();
  const std::string key(name);
  // Sea Trader gets an "S"; an empty title gives an empty letter, as substr does not throw at
  // position 0.
  return cached(key, [&] {
    // The first letter of the English title, which is plain ASCII.
    return drawAppIcon(app->id, app->titleEn.substr(0, 1), kIconSize);
  });
}

}  // namespace vandrel::server
