#pragma once
// Who the banner gateway is talking to: the module's own language rule and its own device id,
// neither of which is the shell's.
#include <string>
#include <string_view>

#include "engine/system/system_info.h"

namespace vandrel::social {

// `langInt`: "ru" for the Russian and Ukrainian names and the Belarusian name followed by
// U+202C, or for a value whose first two bytes are "ru"; "en" for anything else ("uk",
// "be", "uk-UA" and "Українська" included).
std::string bannerLanguage(std::string_view uiLanguage);

// The banner device id sent as `adv_id`: on Android the HMAC-MD5 of the device id, on "Win"
// and "Mac OS X" the device id itself, elsewhere the HMAC-MD5 of the advertising id, else the
// vendor id, else the device id; every HMAC keyed with the banner key.
std::string bannerDeviceId(std::string_view bannerKey, const engine::SystemInfo& system);

}  // namespace vandrel::social
