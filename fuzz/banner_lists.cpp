// The banner gateway's three list readers on any body: the ad list and the announcement list
// hold at most their bounds, a row's title and text are whole and within their lengths, a row's
// bonus lies in its range, and every ad read picks its picture and link on either platform
// without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_text.h"
#include "social/banner_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace social = vandrel::social;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const auto ads = social::readAdList(body)) {
    if (ads->ads.size() > social::kMaxAds) std::abort();
    for (const auto& ad : ads->ads) {
      if (!ad) continue;
      for (bool android : {true, false})
        for (const char* lang : {"ru", "en"}) {
          const auto shown = social::adOnPlatform(*ad, android, lang);
          if (shown && (android ? !ad->android : !ad->ios)) std::abort();
        }
    }
  }
  if (const auto rows = social::readAnnouncementList(body)) {
    if (rows->rows.size() > social::kMaxAnnouncementRows) std::abort();
    if (rows->rowsPastBound > 0 && rows->rows.size() != social::kMaxAnnouncementRows) std::abort();
    for (const auto& row : rows->rows)
      if (!fuzz_text::withinBound(row.title, social::kMaxRowTitleLength) ||
          !fuzz_text::withinBound(row.text, social::kMaxRowTextLength) ||
          (row.bonus && (*row.bonus < 0 || *row.bonus > social::kMaxInstallBonus)))
        std::abort();
  }
  (void)social::readInstalledApps(body);
  return 0;
}
