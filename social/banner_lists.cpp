/*
 * Turns the gateway's JSON replies into plain structs that no longer refer to the parsed text.
 * Each reader parses first and gives nothing if that fails, then goes through the records with the
 * shared field helpers. A bad record leaves an empty place in the ad list but is left out of the
 * other two lists. The ad and announcement readers also stop at fixed bounds and count what they
 * passed over. adOnPlatform then picks the image and link to use from an ad already read.
 */
#include "social/banner_lists.h"

#include <algorithm>
#include <cmath>

#include "engine/json/json.h"
#include "engine/json/number_text.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::social {

namespace {

// A text field as the game would print it; empty when missing or null.
std::string textField(const engine::Json& object, const char* field) {
  auto it = object.find(field);
  if (it == object.end() || it->is_null()) return {};
  return engine::jsonText(*it);
}

// A missing field compares unequal to 1.0 and so reads as false, as does any other number.
bool flagField(const engine::Json& object, const char* field) {
  return engine::jsonNumberField(object, field) == 1.0;
}

// A count field, never below 0 nor above what the list holds.
size_t countField(const engine::Json& object, const char* field, size_t held) {
  // The finite and range tests come before the cast, which is undefined for a double that size_t
  // cannot hold. With 5 held, 2.7 gives 2, 9 gives 5 and 0.5 gives 0.
  const auto n = engine::jsonNumberField(object, field);
  if (!n || !std::isfinite(*n) || *n < 1) return 0;
  return *n >= static_cast<double>(held) ? held : static_cast<size_t>(*n);
}

// The ads a count names, the first kMaxAds of them; the rest are counted in the list.
size_t adsToRead(const engine::Json& object, size_t held, AdList& list) {
  // With a "cnt" of 130 and 120 ads held, n is 120: 100 are read and adsPastBound becomes 20.
  const size_t n = countField(object, "cnt", held);
  if (n <= kMaxAds) return n;
  list.adsPastBound = n - kMaxAds;
  return kMaxAds;
}

std::optional<long long> bonusField(const engine::Json& row) {
  auto it = row.find("bonus");
  if (it == row.end() || !it->is_number()) return std::nullopt;
  return engine::wholeIn(it->get<double>(), 0, kMaxInstallBonus);
}

StoreLinks linksField(const engine::Json& object) {
  return {textField(object, "android_link"), textField(object, "ios_link"),
          textField(object, "ios_link_wide")};
}

std::optional<AdRecord> readAd(const engine::Json& v) {
  if (!v.is_object()) return std::nullopt;
  const auto id = engine::jsonNumberField(v, "id");
  // Up to 1e15 a double holds every whole number exactly, so the cast below neither overflows nor
  // changes the id. 12.5 is refused; a negative whole number passes.
  if (!id || !std::isfinite(*id) || std::fabs(*id) > 1e15 || *id != std::floor(*id))
    return std::nullopt;
  AdRecord ad;
  ad.id = static_cast<long long>(*id);
  ad.android = flagField(v, "android");
  ad.ios = flagField(v, "ios");
  ad.androidImageRu = textField(v, "android_image_ru");
  ad.androidImageEn = textField(v, "android_image_en");
  ad.iosImageRu = textField(v, "ios_image_ru");
  ad.iosImageEn = textField(v, "ios_image_en");
  ad.links = linksField(v);
  ad.oldAppId = textField(v, "old_app_id");
  return ad;
}

}  // namespace

std::optional<AdList> readAdList(std::string_view text) {
  auto json = engine::parseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  AdList list;
  list.appId = textField(*json, "app_id");
  auto ads = json->find("ads");
  // Without "ads", or with one that is neither array nor object, the result is a list with no ads,
  // not a failed read.
  if (ads == json->end()) return list;
  // A list from position 1; an object keyed "1", "2", ... reads the same.
  if (ads->is_array()) {
    const size_t n = adsToRead(*json, ads->size(), list);
    // An unreadable record still takes its place, so index i stays position i + 1 for whoever
    // picks an ad by position.
    for (size_t i = 0; i < n; ++i) list.ads.push_back(readAd((*ads)[i]));
  } else if (ads->is_object()) {
    const size_t n = adsToRead(*json, ads->size(), list);
    for (size_t i = 1; i <= n; ++i) {
      // A key missing within the count leaves an empty place: keys "1" and "3" with a count of 2
      // give one ad and one gap.
      auto it = ads->find(std::to_string(i));
      list.ads.push_back(it == ads->end() ? std::nullopt : readAd(*it));
    }
  }
  return list;
}

std::optional<AdOnPlatform> adOnPlatform(const AdRecord& ad, bool android, std::string_view lang) {
  // Any language but exactly "ru" gets the English image; the link does not depend on the
  // language. A missing image comes through as an empty text.
  const bool ru = lang == "ru";
  if (android) {
    if (!ad.android) return std::nullopt;
    return AdOnPlatform{ru ? ad.androidImageRu : ad.androidImageEn, ad.links.android};
  }
  if (!ad.ios) return std::nullopt;
  // `ios_link` serves a content area 768 wide and 1024 high, which a landscape game never has.
  return AdOnPlatform{ru ? ad.iosImageRu : ad.iosImageEn, ad.links.iosWide};
}

std::optional<std::vector<InstalledApp>> readInstalledApps(std::string_view text) {
  auto json = engine::parseJson(text);
  if (!json) return std::nullopt;
  std::vector<InstalledApp> apps;
  // Valid JSON of another kind, such as a bare number, gives an empty list, which callers can tell
  // from text that did not parse.
  if (!json->is_array() && !json->is_object()) return apps;
  for (const auto& record : *json) {
    const auto app = engine::jsonNumberField(record, "app");
    if (!app) continue;
    InstalledApp a;
    a.app = *app;
    a.appText = textField(record, "app");
    // A missing field is not equal to 0.0 either, so it counts as already given and no bonus is
    // owed.
    a.bonusGiven = engine::jsonNumberField(record, "bonus_given") != 0.0;
    apps.push_back(std::move(a));
  }
  return apps;
}

std::optional<AnnouncementList> readAnnouncementList(std::string_view text) {
  auto json = engine::parseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  AnnouncementList list;
  list.yourAppId = engine::jsonNumberField(*json, "your_app_id").value_or(0);
  list.yourAppIdText = textField(*json, "your_app_id");
  auto banners = json->find("banners");
  if (banners == json->end() || !banners->is_object()) return list;
  const auto qnt = engine::jsonNumberField(*json, "qnt");
  // The application's own id is still returned when there is no usable "qnt"; only the rows stay
  // empty.
  if (!qnt || !std::isfinite(*qnt)) return list;
  // Keys "1" to `qnt` in their order; any other key is left out.
  std::vector<std::pair<long long, const engine::Json*>> keyed;
  for (auto it = banners->begin(); it != banners->end(); ++it) {
    const auto n = engine::parseNumber(it.key());
    if (!n || *n < 1 || *n > *qnt || *n > 1e15 || *n != std::floor(*n)) continue;
    const long long position = static_cast<long long>(*n);
    // Comparing the text again refuses spellings such as "01", so no two entries share a position.
    // The stored pointers lead into json, which must stay unchanged until the rows are built.
    if (std::to_string(position) == it.key()) keyed.emplace_back(position, &it.value());
  }
  // Sorted by number, since as text "10" would come before "2".
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : keyed) {
    const engine::Json& r = *entry.second;
    const auto appId = engine::jsonNumberField(r, "app_id");
    if (!appId) continue;
    // Tested after app_id, so rows without one use up no room and are not counted: 103 usable rows
    // give 100 read and rowsPastBound 3.
    if (list.rows.size() == kMaxAnnouncementRows) {
      ++list.rowsPastBound;
      continue;
    }
    AnnouncementRow row;
    row.appId = *appId;
    row.appIdText = textField(r, "app_id");
    row.bonus = bonusField(r);
    row.links = linksField(r);
    // The cut counts characters, not bytes: 64 Cyrillic letters are kept whole although they take
    // 128 bytes.
    row.title = utf8sub(textField(r, "title"), 1, kMaxRowTitleLength);
    row.text = utf8sub(textField(r, "text"), 1, kMaxRowTextLength);
    row.image = textField(r, "image");
    list.rows.push_back(std::move(row));
  }
  return list;
}

}  // namespace vandrel::social
