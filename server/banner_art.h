#pragma once
// The pictures the stand-in banner gateway hands out, drawn when first asked for: an ad per
// platform and language, and an application's icon. PNG bytes.
#include <cstdint>
#include <string>

namespace vandrel::server {

struct AdArt {
  std::int64_t adId = 0;
  std::int64_t appId = 0;
  std::string title;    // the application's title in the picture's language
  std::string tagline;  // a line under it, same language
  std::string corner;   // a small label: the ad's number and platform
  int width = 1024;     // pixels
  int height = 640;
};

// Empty when the picture cannot be drawn (the caller refuses the request then).
std::string drawAdPicture(const AdArt& art);
std::string drawAppIcon(std::int64_t appId, const std::string& letter, int size);

}  // namespace vandrel::server
