/*
 * Fills in the values compiled into the game, then derives the social network's addresses from the
 * game server's where none were given. Because those addresses are stored as full text,
 * useServer() has to rewrite them when the server moves, while relayServer() works its host out
 * afresh on each call and so follows serverAddress by itself. The relay's explicit host and the
 * list of developer devices start empty and take values only after construction.
 */
#include "core/build_settings.h"

// Each default may be replaced at configure time (cmake -DVANDREL_DIGEST_WORD1=... and so on);
// the root CMakeLists passes such values in as definitions of this library.
#ifndef VANDREL_DIGEST_WORD1
#define VANDREL_DIGEST_WORD1 "quoltrany"
#endif
#ifndef VANDREL_DIGEST_WORD2
// Both words enter the message built by digest() in core/integrity.cpp, so a build with another
// word computes other digests for the same values.
#define VANDREL_DIGEST_WORD2 "vesmira"
#endif
#ifndef VANDREL_SETTINGS_PREFIX
#define VANDREL_SETTINGS_PREFIX "k7Rw2pQzL9xT4mB"
#endif
#ifndef VANDREL_USER_PREFIX
#define VANDREL_USER_PREFIX "Hn3vY8cJf5sW1dE"
#endif
#ifndef VANDREL_WAREHOUSE_SUFFIX
#define VANDREL_WAREHOUSE_SUFFIX "z4Qp8n"
#endif
#ifndef VANDREL_ANDROID_DEVICE_KEY
#define VANDREL_ANDROID_DEVICE_KEY "Tg6bM2rX9wK4hL7cV"
#endif
#ifndef VANDREL_FIXED_DEVICE_ID
#define VANDREL_FIXED_DEVICE_ID "5f1c9a7e3b2d4086a1e7c3b9d0f2468a"
#endif
#ifndef VANDREL_SERVER_ADDRESS
#define VANDREL_SERVER_ADDRESS "http://127.0.0.1:8411"
#endif
#ifndef VANDREL_RELAY_PORT
// Unquoted, unlike the text settings around it: it initialises an int, so a replacement has to be
// a plain number too.
#define VANDREL_RELAY_PORT 1337
#endif
#ifndef VANDREL_ANALYTICS_KEY_ANDROID
#define VANDREL_ANALYTICS_KEY_ANDROID "VANDREL-ANDROID-7Q2M9X4K"
#endif
#ifndef VANDREL_ANALYTICS_KEY_OTHER
#define VANDREL_ANALYTICS_KEY_OTHER "VANDREL-OTHER-3H8W5N1P"
#endif
#ifndef VANDREL_VK_APP_ID
#define VANDREL_VK_APP_ID "5000001"
#endif
// Empty: the stand-in on the game server.
#ifndef VANDREL_VK_OAUTH_ADDRESS
#define VANDREL_VK_OAUTH_ADDRESS ""
#endif
#ifndef VANDREL_VK_API_ADDRESS
#define VANDREL_VK_API_ADDRESS ""
#endif
#ifndef VANDREL_VK_PHOTO_ATTACHMENT
#define VANDREL_VK_PHOTO_ATTACHMENT "photo-100000001_400000001"
#endif
#ifndef VANDREL_BANNER_KEY
#define VANDREL_BANNER_KEY "pW5nD8sK2vB7yR4qJ"
#endif

namespace vandrel {

BuildSettings::BuildSettings()
    : appName("Vandrel"),
      dataFolderName("vandrel"),
      digestWord1(VANDREL_DIGEST_WORD1),
      digestWord2(VANDREL_DIGEST_WORD2),
      settingsPrefix(VANDREL_SETTINGS_PREFIX),
      userPrefix(VANDREL_USER_PREFIX),
      warehouseSuffix(VANDREL_WAREHOUSE_SUFFIX),
      androidDeviceKey(VANDREL_ANDROID_DEVICE_KEY),
      fixedDeviceId(VANDREL_FIXED_DEVICE_ID),
      serverAddress(VANDREL_SERVER_ADDRESS),
      relayPort(VANDREL_RELAY_PORT),
      analyticsKeyAndroid(VANDREL_ANALYTICS_KEY_ANDROID),
      analyticsKeyOther(VANDREL_ANALYTICS_KEY_OTHER),
      achievementAuctionWin("vandrel.achievement.auction_win"),
      achievementGoldWin("vandrel.achievement.gold_win"),
      achievementSilverWin("vandrel.achievement.silver_win"),
      achievementOnlineWin("vandrel.achievement.online_win"),
      leaderboardTrophies("vandrel.leaderboard.trophies"),
      leaderboardWins("vandrel.leaderboard.wins"),
      leaderboardReputation("vandrel.leaderboard.reputation"),
      leaderboardCoins("vandrel.leaderboard.coins"),
      leaderboardCollections("vandrel.leaderboard.collections"),
      vkAppId(VANDREL_VK_APP_ID),
      vkOAuthAddress(VANDREL_VK_OAUTH_ADDRESS),
      vkApiAddress(VANDREL_VK_API_ADDRESS),
      vkPhotoAttachment(VANDREL_VK_PHOTO_ATTACHMENT),
      bannerKey(VANDREL_BANNER_KEY),
      storePageAndroid("https://play.google.com/store/apps/details?id=com.vandrel.game"),
      storePageIos("https://apps.apple.com/app/vandrel/id1000000001"),
      supportSite("https://support.vandrel.example"),
      communityPage("https://vk.com/vandrel_game") {
  // The local stand-in server plays the social network too.
  if (vkOAuthAddress.empty()) vkOAuthAddress = serverAddress + kStandInVkOAuthPath;
  if (vkApiAddress.empty()) vkApiAddress = serverAddress + kStandInVkApiPath;
}

// The loop runs before serverAddress changes, as it needs the old address to recognise and cut off
// the prefix. The added slash keeps a port such as 8411 from matching 84110; an address outside
// the old server is left alone.
void BuildSettings::useServer(const std::string& address) {
  for (std::string* vk : {&vkOAuthAddress, &vkApiAddress})
    if (vk->rfind(serverAddress + "/", 0) == 0) *vk = address + vk->substr(serverAddress.size());
  serverAddress = address;
}

std::string BuildSettings::relayServer() const {
  if (!relayHost.empty()) return relayHost;
  std::string s = serverAddress;
  if (auto p = s.find("://"); p != std::string::npos) s = s.substr(p + 3);
  // The path goes before the '@' search, so an '@' inside a path cannot be taken for the end of a
  // user name.
  if (auto p = s.find('/'); p != std::string::npos) s = s.substr(0, p);
  if (auto p = s.rfind('@'); p != std::string::npos) s = s.substr(p + 1);
  // A bracketed IPv6 host has colons of its own, so it returns before the port is cut at the last
  // colon. For "[::1]:8411", end is 4 and substr(1, 3) gives "::1".
  if (!s.empty() && s.front() == '[') {
    const auto end = s.find(']');
    return end == std::string::npos ? s.substr(1) : s.substr(1, end - 1);
  }
  if (auto p = s.rfind(':'); p != std::string::npos) s = s.substr(0, p);
  return s;
}

// The first match wins if an id is listed twice. The pointer leads into developerDevices, so it
// holds only until that vector changes.
const DeveloperDevice* BuildSettings::developerDevice(const std::string& platformDeviceId) const {
  for (const auto& d : developerDevices)
    if (d.deviceId == platformDeviceId) return &d;
  return nullptr;
}

}  // namespace vandrel
