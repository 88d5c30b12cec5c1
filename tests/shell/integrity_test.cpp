/*
 * Pins the digests and device ids to fixed results, then checks the defaults and lookups of
 * BuildSettings. The platform name picks the digest: MD4 for Win and Mac OS X, HMAC for other
 * names. Stored settings and server replies are verified with these digests, so a change to the
 * message layout, a word or a prefix makes existing hashes fail. The expected texts hold only for
 * the values in knownSettings().
 */
#include "core/integrity.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/build_settings.h"

namespace vandrel {
namespace {

// Settings with known words and keys; the expected digests were computed outside the game
// (openssl and Python's hmac) from the message layout word1 + value + word2 + value + binding.
BuildSettings knownSettings() {
  // The words, prefixes and device key have the same lengths as the defaults, which a later test
  // fixes at 9, 7, 15, 15 and 17 characters.
  BuildSettings s;
  s.digestWord1 = "WORDNINE1";
  s.digestWord2 = "WORD7XY";
  s.settingsPrefix = "PREFIX15CHARSXX";
  s.userPrefix = "USERPREFIX15CHR";
  s.androidDeviceKey = "ANDROIDKEY17CHARS";
  s.fixedDeviceId = "0123456789abcdef0123456789abcdef";
  return s;
}

TEST(Integrity, DesktopPlatformsUseMd4OfTheMessage) {
  const auto s = knownSettings();
  // Both names must give one and the same digest: the platform chooses the algorithm but is not
  // part of the message.
  for (const char* platform : {"Win", "Mac OS X"})
    EXPECT_EQ(enhash(s, platform, "dev-42", "1000balance1000"), "880842b006968d91b800e05d5528bf9f");
}

TEST(Integrity, OtherPlatformsUseHmacKeyedWithPrefixAndValue) {
  const auto s = knownSettings();
  // An empty or unknown platform name takes the HMAC branch as well.
  for (const char* platform : {"Android", "iPhone OS", ""})
    EXPECT_EQ(enhash(s, platform, "dev-42", "1000balance1000"), "7510ff1f06986211037cf0085b359e90");
}

TEST(Integrity, UserDigestBindsAliasAndUsesItsOwnPrefix) {
  const auto s = knownSettings();
  EXPECT_EQ(enhashUser(s, "Android", "Anonimous", "10500"), "810aa03133cb8a5eab88ef81932aea99");
  // The alias takes the place of the device id as the binding, so a digest made for one player
  // does not fit another.
  EXPECT_NE(enhashUser(s, "Android", "Someone", "10500"),
            enhashUser(s, "Android", "Anonimous", "10500"));
  // Same binding and value but a different prefix: the two digests never coincide.
  EXPECT_NE(enhashUser(s, "Android", "dev-42", "1000balance1000"),
            enhash(s, "Android", "dev-42", "1000balance1000"));
}

// Android derives a 32-digit id from the device's own, the desktops use theirs unchanged, and
// iPhone OS ignores it in favour of the fixed id, so ios-a and ios-b come out equal.
TEST(Integrity, DeviceIdByPlatform) {
  const auto s = knownSettings();
  EXPECT_EQ(deriveDeviceId(s, "Android", "android-serial-1"), "163469b3b4ac5b833f8702eac8a24eb5");
  EXPECT_EQ(deriveDeviceId(s, "Win", "PC-1"), "PC-1");
  EXPECT_EQ(deriveDeviceId(s, "Mac OS X", "MAC-1"), "MAC-1");
  EXPECT_EQ(deriveDeviceId(s, "iPhone OS", "ios-a"), s.fixedDeviceId);
  EXPECT_EQ(deriveDeviceId(s, "iPhone OS", "ios-b"), s.fixedDeviceId);
}

TEST(BuildSettingsDefaults, KeysHaveTheirFixedLengths) {
  const BuildSettings s;
  EXPECT_EQ(s.digestWord1.size(), 9u);
  EXPECT_EQ(s.digestWord2.size(), 7u);
  EXPECT_EQ(s.settingsPrefix.size(), 15u);
  EXPECT_EQ(s.userPrefix.size(), 15u);
  // Equal prefixes would remove the difference between setting digests and user digests.
  EXPECT_NE(s.settingsPrefix, s.userPrefix);
  EXPECT_EQ(s.warehouseSuffix.size(), 6u);
  EXPECT_EQ(s.androidDeviceKey.size(), 17u);
  EXPECT_EQ(s.bannerKey.size(), 17u);
  EXPECT_NE(s.bannerKey, s.androidDeviceKey);
  EXPECT_EQ(s.fixedDeviceId.size(), 32u);
  EXPECT_EQ(s.relayPort, 1337);
  EXPECT_EQ(s.serverAddress, "http://127.0.0.1:8411");
  EXPECT_TRUE(s.developerDevices.empty());
}

TEST(BuildSettingsDefaults, TheRelayIsOnTheGameServersHostUnlessToldOtherwise) {
  BuildSettings s;
  EXPECT_EQ(s.relayServer(), "127.0.0.1");
  for (const auto& [address, host] : std::vector<std::pair<std::string, std::string>>{
           {"http://game.example", "game.example"},
           {"https://game.example:8443/base", "game.example"},
           {"http://[::1]:8411", "::1"},
           {"game.example:8411", "game.example"}}) {
    s.useServer(address);
    EXPECT_EQ(s.relayServer(), host) << address;
  }
  // A relay host that is set wins over the one taken from the server address.
  s.relayHost = "relay.example";
  EXPECT_EQ(s.relayServer(), "relay.example");
}

TEST(BuildSettingsDefaults, DeveloperDeviceLookup) {
  BuildSettings s;
  s.developerDevices = {{"dev-a", "worldmap"}, {"dev-b", "warehouse"}};
  // The lookup returns a pointer, null for an unknown device, so it is asserted before being
  // dereferenced.
  ASSERT_NE(s.developerDevice("dev-b"), nullptr);
  EXPECT_EQ(s.developerDevice("dev-b")->scene, "warehouse");
  EXPECT_EQ(s.developerDevice("dev-c"), nullptr);
}

}  // namespace
}  // namespace vandrel
