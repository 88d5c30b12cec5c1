#pragma once
// The three lists the banner gateway sends, read from their JSON text. Every field is data:
// numbers may come as numbers or numeric text, a missing text field reads as empty, and a
// reply that is not the expected JSON gives nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::social {

// What the lists may bring, cut or left out as they are read. The free-coins window shows three
// rows at a time, a row's title on one line and its text in a few lines beside the icon.
inline constexpr size_t kMaxAds = 100;
inline constexpr size_t kMaxAnnouncementRows = 100;
inline constexpr int64_t kMaxRowTitleLength = 64;
inline constexpr int64_t kMaxRowTextLength = 256;

// The store links an ad or a row carries: Android's, and the other platforms' for a tablet
// (`ios_link`) and for every other screen (`ios_link_wide`).
struct StoreLinks {
  std::string android, ios, iosWide;
};

// One ad of the ad list; a record without a whole-number `id` is not an ad.
struct AdRecord {
  long long id = 0;  // a higher id is a newer ad
  bool android = false;
  bool ios = false;  // shown on every platform but Android
  std::string androidImageRu, androidImageEn, iosImageRu, iosImageEn;
  StoreLinks links;
  std::string oldAppId;  // the advertised application, sent as `to_app`
};

// Reply to `getAds`: ads in list order, from position 1 (index 0 here). Positions the list
// names in `cnt` but does not hold are dropped, so `cnt` is never more than the ads held, nor
// than kMaxAds.
struct AdList {
  std::string appId;  // this application's id at the gateway
  std::vector<std::optional<AdRecord>> ads;  // nothing where a position is not an ad record
  size_t adsPastBound = 0;
};
std::optional<AdList> readAdList(std::string_view text);

// What an ad shows on this platform in this language: its image and its link. Nothing when
// the ad is not shown on this platform.
struct AdOnPlatform {
  std::string image;
  std::string link;
};
std::optional<AdOnPlatform> adOnPlatform(const AdRecord& ad, bool android, std::string_view lang);

// One record of the installed-apps list (reply to `getUserInfo`).
struct InstalledApp {
  double app = 0;
  std::string appText;  // as it came, sent back in `bonus_received`
  bool bonusGiven = true;  // only a `bonus_given` of 0 means the bonus is still owed
};
// Nothing when the text is not JSON; records that are not objects with a numeric `app` are
// left out.
std::optional<std::vector<InstalledApp>> readInstalledApps(std::string_view text);

// An install bonus is a whole JSON number from 0 to this many coins; a bonus outside, or
// given as text, is none, and nothing is paid for its row.
inline constexpr long long kMaxInstallBonus = 100'000;

// One row of the announcement list (reply to `get_banners`).
struct AnnouncementRow {
  double appId = 0;
  std::string appIdText;
  std::optional<long long> bonus;  // nothing unless a whole number in its range
  StoreLinks links;
  std::string title, text, image;
};
struct AnnouncementList {
  double yourAppId = 0;
  std::string yourAppIdText;
  // Keys "1" to `qnt` in order, the first kMaxAnnouncementRows of them; missing keys left out.
  // Titles and texts are cut to kMaxRowTitleLength and kMaxRowTextLength characters.
  std::vector<AnnouncementRow> rows;
  size_t rowsPastBound = 0;
};
std::optional<AnnouncementList> readAnnouncementList(std::string_view text);

}  // namespace vandrel::social
