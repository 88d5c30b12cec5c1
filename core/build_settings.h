#pragma once
// Everything fixed when the game is built: server addresses, digest words and keys, service
// identifiers, outside links. One place, compiled-in defaults; tests and the command line
// may override fields. These values are never printed.
#include <string>
#include <vector>

namespace vandrel {

// Where the stand-in server plays the social network, below its own address: the sign-in
// pages ("/authorize", "/blank.html") and the API ("/method/users.get", ...).
inline constexpr const char* kStandInVkOAuthPath = "/vk/oauth";
inline constexpr const char* kStandInVkApiPath = "/vk/api";

struct DeveloperDevice {
  std::string deviceId;  // as the platform reports it
  std::string scene;     // "worldmap" or "warehouse"
};

struct BuildSettings {
  BuildSettings();  // the compiled-in defaults

  // The game's name where the machine shows it (the window's title, the platform's answer)
  // and its folder under the user's data folder, which the stand-in server shares.
  std::string appName;
  std::string dataFolderName;

  // Integrity digests.
  std::string digestWord1;       // 9 letters
  std::string digestWord2;       // 7 letters
  std::string settingsPrefix;    // 15 characters: key prefix of the settings/warehouse digest
  std::string userPrefix;        // 15 characters: key prefix of the per-player digest
  std::string warehouseSuffix;   // 6 characters appended to a warehouse row's meta
  std::string androidDeviceKey;  // 17 characters: key of the Android device-id digest
  std::string fixedDeviceId;     // 32 characters: device id on platforms without one of their own

  // Game server.
  std::string serverAddress;  // scheme, host and port, no trailing slash
  int relayPort = 1337;
  // The relay's host; empty: the game server's host.
  std::string relayHost;

  // Analytics.
  std::string analyticsKeyAndroid;
  std::string analyticsKeyOther;

  // Game services.
  std::string achievementAuctionWin;
  std::string achievementGoldWin;
  std::string achievementSilverWin;
  std::string achievementOnlineWin;
  std::string leaderboardTrophies;
  std::string leaderboardWins;
  std::string leaderboardReputation;
  std::string leaderboardCoins;
  std::string leaderboardCollections;

  // Social network: the application id, the sign-in page's and the API's addresses (scheme,
  // host and path, no trailing slash) and the wall post's picture attachment.
  std::string vkAppId;
  std::string vkOAuthAddress;
  std::string vkApiAddress;
  std::string vkPhotoAttachment;

  // Banners.
  std::string bannerKey;  // 17 characters, not the Android device key

  // Outside links.
  std::string storePageAndroid;
  std::string storePageIos;
  std::string supportSite;
  std::string communityPage;

  // Devices that skip the intro and start in a given scene.
  std::vector<DeveloperDevice> developerDevices;

  // Moves the game server to address; the social network's addresses move with it while they
  // point at the stand-in on the old server, so one local server serves a whole game.
  void useServer(const std::string& address);

  // Where the relay clients connect: relayHost, or else the host part of serverAddress
  // ("http://127.0.0.1:8411" gives "127.0.0.1", "http://[::1]:8411" gives "::1").
  std::string relayServer() const;

  // The scene listed for a device, or nullptr when it is not a developer device.
  const DeveloperDevice* developerDevice(const std::string& platformDeviceId) const;
};

}  // namespace vandrel
