/*
 * Derives the two values that identify a player to the banner gateway, a language code and a
 * device id, from the interface language and the system's ids.
 */
#include "social/banner_identity.h"

#include "core/integrity.h"
#include "engine/crypto/digest.h"

namespace vandrel::social {

std::string bannerLanguage(std::string_view ui) {
  for (std::string_view russian :
       {"русский", "Русский", "українська", "Беларуская\u202C"})
    if (ui == russian) return "ru";
  // A text shorter than two bytes is allowed here and gives "en"; "ru-RU" gives "ru".
  return ui.substr(0, 2) == "ru" ? "ru" : "en";
}

std::string bannerDeviceId(std::string_view bannerKey, const engine::SystemInfo& system) {
  const std::string platform = system.platformName();
  if (platform == "Android") return engine::crypto::hmacMd5Hex(bannerKey, system.deviceId());
  if (usesPlainDigest(platform)) return system.deviceId();
  std::string id = system.advertisingId();
  if (id.empty()) id = system.vendorId();
  if (id.empty()) id = system.deviceId();
  return engine::crypto::hmacMd5Hex(bannerKey, id);
}

}  // namespace vandrel::social
