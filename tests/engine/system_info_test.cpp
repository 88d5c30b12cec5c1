/*
 * Checks that DesktopSystemInfo keeps one device id per documents folder, answers from the
 * settings and clock handed to it, and reduces a locale name to a language code. The clock is a
 * VirtualClock that the tests move by hand, so the time values can be compared exactly.
 */
#include "engine/system/system_info.h"

#include <gtest/gtest.h>

#include "engine/fs/folders.h"
#include "support/temp_dir.h"

TEST(DesktopSystemInfo, DeviceIdStaysTheSameOnOneInstallation) {
  testing_support::TempDir docs;
  engine::VirtualClock clock;
  engine::DesktopSystemInfo first({}, docs.path(), clock);
  engine::DesktopSystemInfo again({}, docs.path(), clock);
  EXPECT_EQ(first.deviceId().size(), 32u);
  EXPECT_EQ(first.deviceId(), again.deviceId());

  testing_support::TempDir other;
  EXPECT_NE(engine::DesktopSystemInfo({}, other.path(), clock).deviceId(), first.deviceId());

  // Seven characters are not a valid id: the next start must make a new one and also store it, or
  // the start after that would answer with yet another.
  ASSERT_TRUE(engine::writeFileAtomic(docs.file("device-id"), "garbage"));
  std::string replaced = engine::DesktopSystemInfo({}, docs.path(), clock).deviceId();
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_EQ(engine::DesktopSystemInfo({}, docs.path(), clock).deviceId(), replaced);
}

TEST(DesktopSystemInfo, SettingsAndClockAnswer) {
  testing_support::TempDir docs;
  engine::VirtualClock clock(1767268800000LL, 3 * 3600);
  engine::SystemSettings s;
  s.platformName = "Android";
  s.appName = "Pier";
  s.uiLanguage = "Русский";
  s.screenWidth = 961;
  s.screenHeight = 640;
  engine::DesktopSystemInfo info(s, docs.path(), clock);
  EXPECT_EQ(info.platformName(), "Android");
  EXPECT_EQ(info.appName(), "Pier");
  EXPECT_EQ(info.uiLanguage(), "Русский");
  EXPECT_EQ(info.screenWidth(), 961);
  EXPECT_EQ(info.screenHeight(), 640);
  EXPECT_FALSE(info.architecture().empty());
  clock.advance(1500);
  EXPECT_EQ(info.millisSinceStart(), 1500);
  // 1767268800000 ms plus 1500 ms is 1767268801.5 s, and the half second is dropped.
  EXPECT_EQ(info.epochSeconds(), 1767268801);
  // The start is 12:00 UTC, and the offset of 3 * 3600 seconds makes it 15.
  EXPECT_EQ(info.localTime().hour, 15);
  EXPECT_EQ(engine::SystemSettings{}.platformName, "Linux");
}

TEST(DesktopSystemInfo, LanguageFromLocale) {
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {{"ru_RU.UTF-8", "ru_RU"}, {"uk", "uk"}, {"be_BY@latin", "be_BY"},
               {"C", "en"},              {"POSIX", "en"}, {"", "en"}, {"en_GB.UTF-8", "en_GB"}};
  for (const auto& c : cases) EXPECT_EQ(engine::DesktopSystemInfo::languageFromLocale(c.locale), c.code) << c.locale;
}
