#include "social/banner_interstitial.h"

#include <filesystem>
#include <random>

#include "engine/engine.h"
#include "engine/fs/folders.h"
#include "engine/render/downloaded_picture.h"
#include "shell/game.h"
#include "shell/ui/popup_parts.h"
#include "social/banner_lists.h"
#include "social/banner_module.h"

namespace vandrel::social {

namespace {

// Every ad picture is shown 716.8 units wide: 0.7 of a 1024-pixel picture, whatever its width.
constexpr double kShownWidth = 0.7 * 1024;
// Even an 8K screen shows that width in some 4000 pixels; a picture larger than this a side is
// not decoded.
constexpr int kMaxAdPictureSide = 4096;
// The close spot in the picture's top-right corner (100 at the art's scale of 0.7).
constexpr double kCloseSpot = 100 * 0.7;
constexpr double kDimAlpha = 0.5;

// The ad's position in the list: a draw from 1 to the count, unless the pending ad is listed
// (the last position holding it wins).
size_t choosePosition(Game& game, const AdList& list, long long pending) {
  game.random().seed(static_cast<std::mt19937::result_type>(game.engine().clock().epochSeconds()));
  std::uniform_int_distribution<size_t> draw(1, list.ads.size());
  size_t position = draw(game.random());
  if (pending != 0)
    for (size_t i = 0; i < list.ads.size(); ++i)
      if (list.ads[i] && list.ads[i]->id == pending) position = i + 1;
  return position;
}

// The cached picture's path when it is there, within its bound and decodes; any other file is
// dropped, so that the next ad list fetches it again.
std::optional<std::string> cachedPicture(BannerModule& banners, const std::string& name) {
  const auto path = banners.cachePath(name);
  if (!path || !engine::fileExists(*path)) return std::nullopt;
  engine::ImageLibrary& images = banners.game().engine().images();
  engine::Console& console = banners.game().engine().console();
  const bool fits = engine::downloadedPictureFits(console, *path, kMaxAdPictureSide,
                                                  "banners: the ad picture " + name);
  if (fits) {
    const auto size = images.size(*path);
    if (size && size->w > 0 && size->h > 0) return path;
    console.line("banners: " + name + " is not a picture; removed, to be fetched again");
  }
  std::error_code ec;
  std::filesystem::remove(*path, ec);
  images.forget(*path);
  return std::nullopt;
}

void closeOverlay(const engine::NodeRef<engine::Group>& overlay) {
  if (engine::Group* g = overlay.get()) g->removeSelf();
}

}  // namespace

void showAdOverlay(BannerModule& banners) {
  const auto stored = banners.getSettingBanner("ads");
  if (!stored) return;
  const auto list = readAdList(*stored);
  if (!list || list->ads.empty()) return;
  Game& game = banners.game();
  const size_t position = choosePosition(game, *list, banners.immediateShowBanner());
  const std::optional<AdRecord>& ad = list->ads[position - 1];
  if (!ad) return;
  const auto shown = adOnPlatform(*ad, banners.onAndroid(), banners.langInt());
  if (!shown) return;
  const auto picture = cachedPicture(banners, shown->image);
  if (!picture) return;

  banners.setSettingBanner("show_banner", "0");
  banners.setImmediateShowBanner(0);

  engine::Display& d = game.display();
  engine::Group* overlay = d.newGroup(nullptr);  // on the stage, above every scene
  overlay->name = "bannerOverlay";
  addBlocker(d, overlay, kDimAlpha);
  engine::Image* image = d.newImage(overlay, *picture, d.contentWidth() / 2, d.contentHeight() / 2);
  image->name = "bannerImage";
  const double scale = kShownWidth / image->width();
  image->xScale = image->yScale = scale;

  const std::string app = banners.getSettingBanner("app_id").value_or("");
  banners.post({{"action", "save_show_ad"}, {"app", app}, {"to_app", ad->oldAppId}});

  const double right = image->x + kShownWidth / 2;
  const double top = image->y - image->height() * scale / 2;
  engine::Rect* close =
      addHitArea(d, overlay, right - kCloseSpot / 2, top + kCloseSpot / 2, kCloseSpot, kCloseSpot);
  close->name = "bannerClose";

  const engine::NodeRef<engine::Group> keep(overlay);
  onRelease(close, [keep] { closeOverlay(keep); });
  onRelease(image, [&banners, keep, app, link = shown->link, toApp = ad->oldAppId] {
    banners.post({{"action", "redirect_save_ads"},
                  {"app", app},
                  {"adv_id", banners.advId()},
                  {"path", link},
                  {"to_app", toApp}});
    banners.openLink(link);
    closeOverlay(keep);
  });
}

}  // namespace vandrel::social
